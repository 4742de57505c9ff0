#pragma once

// Registers every scene of the game; numbers whose scene is not built yet get a placeholder
// under their real number and name. Scenes registered before keep their entry.
void registerGameScenes();
