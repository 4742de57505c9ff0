/*
 * Runs a director without GL on a hand-driven clock: the setup happens once per process, and each
 * frame then advances the clock before the main loop, so simulated time follows the frame count
 * and not the machine's speed.
 */
#include "fuzz/documents/FuzzEngine.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"
#include "fuzz/QuietLog.h"

namespace {

class FuzzView : public engine::GLView {
public:
    bool isOpenGLReady() const override { return false; }
    void swapBuffers() override {}
};

engine::ManualClock& clock() {
    static engine::ManualClock manual;
    return manual;
}

}  // namespace

void installFuzzEngineOnce() {
    static const bool installed = [] {
        silenceLogOnce();
        engine::Clock::install(&clock());
        auto* view = new FuzzView();
        view->setFrameSize(768, 1363);
        view->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::NO_BORDER);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::Director::getInstance()->mainLoop();
        return true;
    }();
    (void)installed;
}

void runFuzzFrame() {
    // Integer division makes a frame 16,666,666 ns, slightly under a sixtieth of a second.
    clock().advanceNanos(1'000'000'000 / 60);
    engine::Director::getInstance()->mainLoop();
}
