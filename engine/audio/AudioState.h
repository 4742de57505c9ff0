#pragma once

namespace engine {

// What the audio engine knows of a play id. Unknown covers ids that never existed and ids
// whose sound has finished or was stopped.
enum class AudioState { Unknown, Starting, Playing, Paused };

}  // namespace engine
