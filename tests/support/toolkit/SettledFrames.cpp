/*
 * Runs frames only after background loading has caught up, so results do not vary with thread
 * speed.
 */
#include "tests/support/toolkit/SettledFrames.h"

#include "engine/renderer/TextureCache.h"
#include "tests/support/EngineHarness.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

void runSettledFrame(EngineHarness& harness) {
    QelLayerJsonPreload::getInstance()->waitForWorkers();
    engine::TextureCache::getInstance()->waitForPendingDecodes();
    harness.stepFrames(1);
}

bool runSettledUntil(EngineHarness& harness, const std::function<bool()>& done, int maxFrames) {
    // Checked before each frame, so nothing runs when it already holds.
    for (int frame = 0; frame < maxFrames && !done(); ++frame) runSettledFrame(harness);
    return done();
}
