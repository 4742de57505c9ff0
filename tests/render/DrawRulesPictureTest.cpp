// The renderer's draw rules (opaque draws unblended, render targets drawn 1:1 sampled
// nearest, frames clearing colour only, what opaque pictures cover left out) must not change
// a single pixel: the same frame is drawn with the rules off and on and read back, for the
// demo scene, the game's home page and a stack of full-screen render-texture layers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/P001.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/math/Color.h"
#include "engine/platform/Data.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "hosts/common/DemoScene.h"
#include "hosts/common/LayerCompositeScene.h"

namespace {

using engine::ResolutionPolicy;

constexpr int64_t kFrameNanos = 16'666'667;
constexpr int kFramesBeforeComparing = 45;
// The home page's entrance follows its greeting voice, about six seconds in.
constexpr int kFramesToSettleTheHomePage = 450;

struct Case {
    const char* name;
    int frameWidth, frameHeight;
    float designWidth, designHeight;
    ResolutionPolicy policy;
    std::function<engine::Scene*()> makeScene;
    // What the rules must have done in the compared frame.
    int leastUnblendedDraws;
    int leastNearestDraws;
    int leastCutUnderOpaque = 0;
    int framesBefore = kFramesBeforeComparing;
};

// The home page, its scrambled document read as the game reads it.
engine::Scene* homePage() {
    enableResourceDecryption(GameSettings::kResourceKey);
    engine::Scene* scene = engine::Scene::create();
    if (engine::Node* home = P001::createSceneNode(nullptr)) scene->addChild(home);
    return scene;
}

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class DrawRulesPictureTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::Clock::install(&_clock);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(VANTELLE_ASSETS_DIR "/");
        const Case& c = GetParam();
        _view = engine::HeadlessGLView::create(c.frameWidth, c.frameHeight);
        if (!_view) GTEST_SKIP() << "no surfaceless EGL context";
        _director = engine::Director::getInstance();
        _director->setOpenGLView(_view);
        _view->setDesignResolutionSize(c.designWidth, c.designHeight, c.policy);
        _director->runWithScene(c.makeScene());
        for (int i = 0; i < c.framesBefore; ++i) {
            _clock.advanceNanos(kFrameNanos);
            _director->mainLoop();
        }
    }
    void TearDown() override {
        engine::AutoreleasePool::getInstance().clear();
        engine::Director::destroyInstance();
        engine::Clock::install(nullptr);
    }

    // Draws the running scene as it stands, without advancing anything, and reads it back.
    engine::Data drawWith(const engine::Renderer::DrawRules& rules) {
        engine::Renderer* renderer = _director->getRenderer();
        renderer->setDrawRules(rules);
        _view->makeCurrent();
        renderer->setProjection(_director->getProjection());
        renderer->clearFrame(engine::Color4F(0.2f, 0.3f, 0.4f, 1.0f));
        _director->getRunningScene()->visit(renderer, engine::Mat4::identity(), 0);
        renderer->render();
        return _view->readPixels(true);
    }

    engine::ManualClock _clock;
    engine::HeadlessGLView* _view = nullptr;
    engine::Director* _director = nullptr;
};

TEST_P(DrawRulesPictureTest, TheRulesLeaveEveryPixelAsBlendingAndLinearFilteringDraw) {
    const Case& c = GetParam();
    const engine::Data reference = drawWith(engine::Renderer::DrawRules::allOff());
    engine::Renderer* renderer = _director->getRenderer();
    EXPECT_EQ(renderer->getUnblendedDrawCalls(), 0);
    EXPECT_EQ(renderer->getNearestDrawCalls(), 0);
    const engine::Data ruled = drawWith({});
    EXPECT_GE(renderer->getUnblendedDrawCalls(), c.leastUnblendedDraws);
    EXPECT_GE(renderer->getNearestDrawCalls(), c.leastNearestDraws);
    EXPECT_GE(renderer->getCutUnderOpaqueCommands() + renderer->getHiddenCommands(),
              c.leastCutUnderOpaque);
    ASSERT_EQ(ruled.size(), reference.size());
    ASSERT_FALSE(reference.empty());
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < reference.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            if (reference[i + k] == ruled[i + k]) continue;
            if (differing == 0) first = i / 4;
            ++differing;
            break;
        }
    }
    EXPECT_EQ(differing, 0u) << "first at x " << first % c.frameWidth << ", row "
                             << first / c.frameWidth;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, DrawRulesPictureTest,
    ::testing::Values(
        // The demo at the game's layout: background and opaque pictures lose their blend.
        Case{"DemoScene", 360, 640, 768.0f, 1363.0f, ResolutionPolicy::NO_BORDER,
             [] { return host::DemoScene::create(); }, 1, 0},
        // The home page as the game shows it on a phone, in its first second: the title's
        // light runs inside an alpha-tested stencil clip, the heroine is not shown yet.
        Case{"HomePage", 720, 1280, 768.0f, 1363.0f, ResolutionPolicy::NO_BORDER, homePage, 1, 0},
        // After its entrance: the background loses what the heroine's opaque core covers,
        // which is drawn without blending.
        Case{"HomePageSettled", 720, 1280, 768.0f, 1363.0f, ResolutionPolicy::NO_BORDER, homePage,
             2, 0, 1, kFramesToSettleTheHomePage},
        // One pixel per unit: every layer lands on whole pixels.
        Case{"FaceLayers", 240, 400, 240.0f, 400.0f, ResolutionPolicy::EXACT_FIT,
             [] { return host::LayerCompositeScene::create(4); }, 1, 4},
        // Scaled by one and a half: texels no longer land on pixels, so linear it stays.
        Case{"ScaledFaceLayers", 360, 600, 240.0f, 400.0f, ResolutionPolicy::EXACT_FIT,
             [] { return host::LayerCompositeScene::create(4); }, 1, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
