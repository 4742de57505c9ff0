#pragma once

// A director with a view but no GL, made once per fuzzing process, so documents can be
// built (layers take their size from the design area) without drawing.
void installFuzzEngineOnce();
// Runs one frame of simulated time, so the built nodes enter and play.
void runFuzzFrame();
