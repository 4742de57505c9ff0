#pragma once

#include <functional>

class EngineHarness;

// Frames whose outcome does not depend on thread timing: before each, the pre-loader's workers
// and the texture cache's decoder finish what they hold.
void runSettledFrame(EngineHarness& harness);
// Settled frames until `done` holds, at most `maxFrames`; answers whether it came true.
bool runSettledUntil(EngineHarness& harness, const std::function<bool()>& done, int maxFrames);
