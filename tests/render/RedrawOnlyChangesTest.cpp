// A kept frame redrawn only where it changed must show every pixel as a frame drawn whole:
// after each change the frame is read, drawn again whole with nothing advanced, and read
// again. On a small scene with each kind of change, and on the game's home page through its
// entrance.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/P001.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/platform/Data.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "tests/render/RenderFixture.h"

namespace {

using Area = engine::FrameDamage::Area;

// One sixtieth of a second, so 60 calls of frame() make one second of animation.
constexpr int64_t kFrameNanos = 16'666'667;

// Drives a real director with a hand-moved clock, so a frame depends only on how often frame() was
// called. Each test builds its scene, passes it to start() and then calls frame().
class KeptFrame : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::install(&_clock);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(VANTELLE_ASSETS_DIR "/");
    }
    // GTEST_SKIP returns from this function only, so a caller must test IsSkipped() before it
    // touches the director or the view, which may still be null.
    void start(int width, int height, float designWidth, float designHeight,
               engine::ResolutionPolicy policy, engine::Scene* scene) {
        _view = engine::HeadlessGLView::create(width, height);
        if (!_view) GTEST_SKIP() << "no surfaceless EGL context";
        _width = width;
        _director = engine::Director::getInstance();
        _director->setOpenGLView(_view);
        _view->setDesignResolutionSize(designWidth, designHeight, policy);
        _director->runWithScene(scene);
    }
    void TearDown() override {
        // The clock is a member of this fixture, so it is uninstalled here, before the fixture
        // goes away, and after the director that ran on it is destroyed.
        engine::AutoreleasePool::getInstance().clear();
        engine::Director::destroyInstance();
        engine::Clock::install(nullptr);
    }

    engine::Renderer* renderer() const { return _director->getRenderer(); }
    void frame() {
        _clock.advanceNanos(kFrameNanos);
        _director->mainLoop();
    }

    // The frame as drawn, against the same state drawn whole; the first differing pixel.
    ::testing::AssertionResult sameAsAWholeFrame() {
        // The kept pixels are read first because the next mainLoop draws over them. The clock
        // stands still and the director is paused meanwhile, so the second frame shows the same
        // state and a difference can come only from what was redrawn. Each call therefore adds one
        // whole frame to the run, and getLastFrameArea() afterwards speaks of that frame.
        const engine::Data kept = _view->readPixels(true);
        _director->pause();
        renderer()->redrawWholeNextFrame();
        _director->mainLoop();
        _director->resume();
        const engine::Data whole = _view->readPixels(true);
        // Equal sizes are required before the loop, which indexes both buffers with the same `i`.
        if (kept.empty() || kept.size() != whole.size()) {
            return ::testing::AssertionFailure() << "frames not read";
        }
        for (size_t i = 0; i < kept.size(); ++i) {
            if (kept[i] == whole[i]) continue;
            // Four bytes make a pixel: with a width of 200, byte 4006 belongs to pixel 1001,
            // reported as x 1, row 5. Rows count from the top.
            const size_t pixel = i / 4;
            return ::testing::AssertionFailure()
                   << "differs at x " << pixel % _width << ", row " << pixel / _width;
        }
        return ::testing::AssertionSuccess();
    }

    engine::ManualClock _clock;
    engine::HeadlessGLView* _view = nullptr;
    engine::Director* _director = nullptr;
    int _width = 0;
};

// A background, a picture, a picture clipped by another, and a layer painted into.
struct SmallScene {
    // Plain pointers kept so a change can reach its node; the nodes live through the scene and the
    // clip that hold them.
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* picture = nullptr;
    engine::Texture2D* pictureTexture = nullptr;
    engine::ClippingNode* clip = nullptr;
    engine::Sprite* mask = nullptr;
    engine::RenderTexture* layer = nullptr;

    SmallScene() {
        // Order -1 puts the background behind the picture, which is added at the default order.
        scene->addChild(engine::LayerColor::create(engine::Color4B(40, 60, 90, 255)), -1);
        pictureTexture = RenderFixture::solidTexture(30, 30, {200, 40, 40, 255});
        picture = engine::Sprite::createWithTexture(pictureTexture);
        picture->setPosition(50, 50);
        scene->addChild(picture);
        mask = engine::Sprite::createWithTexture(
            RenderFixture::solidTexture(40, 20, {255, 255, 255, 255}));
        mask->setPosition(140, 140);
        // The mask covers x 120 to 159 and y 130 to 149, the clipped picture x and y 110 to 169.
        // Only the 40 x 20 overlap shows, so moving or inverting the mask alters pixels although
        // the clipped picture itself stays put.
        clip = engine::ClippingNode::create(mask);
        clip->setAlphaThreshold(0.5f);
        // Its alpha of 200 lets the background through, so blending it a second time over kept
        // pixels would change the colour and be noticed.
        engine::Sprite* clipped = engine::Sprite::createWithTexture(
            RenderFixture::solidTexture(60, 60, {30, 200, 90, 200}));
        clipped->setPosition(140, 140);
        clip->addChild(clipped);
        scene->addChild(clip, 1);
        layer = engine::RenderTexture::create(80, 60);
        layer->setPosition(60, 150);
        scene->addChild(layer, 2);
    }

    // Changes the layer's content without touching its position or size, so the redraw has to
    // notice painting as well as movement. The dab's position is in the layer's own units, counted
    // from its lower left corner.
    void paint() const {
        engine::Sprite* dab = engine::Sprite::createWithTexture(
            RenderFixture::solidTexture(10, 10, {250, 220, 60, 255}));
        dab->setPosition(20, 20);
        layer->begin();
        layer->drawNode(dab);
        layer->end();
    }
};

// One way to alter the small scene; `name` becomes the suffix of the test's name and is what a
// failure prints.
struct Change {
    const char* name;
    std::function<void(SmallScene&)> apply;
};

// gtest finds this operator when it prints a parameter; otherwise it would dump the struct's raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Change& c) {
    return out << c.name;
}

class KeptFrameChanges : public KeptFrame, public ::testing::WithParamInterface<Change> {};

TEST_P(KeptFrameChanges, ShowLikeAWholeFrameAndAStillFrameDrawsNothing) {
    SmallScene small;
    start(200, 200, 200.0f, 200.0f, engine::ResolutionPolicy::EXACT_FIT, small.scene);
    if (IsSkipped()) return;
    // The first frame has everything to draw; the second has no change to show and must issue no
    // draw call.
    frame();
    frame();
    EXPECT_EQ(renderer()->getLastFrameArea(), Area::Nothing);
    EXPECT_EQ(renderer()->getDrawCalls(), 0);
    GetParam().apply(small);
    frame();
    EXPECT_TRUE(sameAsAWholeFrame());
    // The comparison above left a whole frame behind. This frame is built on top of it and must
    // match too, before the scene is expected to be still again.
    frame();
    EXPECT_TRUE(sameAsAWholeFrame()) << "the frame after the change";
    frame();
    EXPECT_EQ(renderer()->getLastFrameArea(), Area::Nothing) << "still again";
}

// The changes cover movement, colour, opacity, texture content, clipping, and nodes added,
// removed, hidden or reordered. Each gets a scene of its own, so none sees the effect of another.
INSTANTIATE_TEST_SUITE_P(
    Small, KeptFrameChanges,
    ::testing::Values(
        Change{"PictureMoves", [](SmallScene& s) { s.picture->setPosition(70, 60); }},
        Change{"PictureRecoloured",
               [](SmallScene& s) { s.picture->setColor(engine::Color3B(90, 90, 255)); }},
        Change{"PictureFades", [](SmallScene& s) { s.picture->setOpacity(100); }},
        Change{"PixelsReplaced",
               [](SmallScene& s) {
                   std::vector<uint8_t> blue(30 * 30 * 4, 0);
                   // Starts at the blue byte of the first RGBA pixel and also sets the alpha byte
                   // after it, giving opaque blue; red and green stay 0. The size stays 30 x 30,
                   // so only the texture's content differs.
                   for (size_t i = 2; i < blue.size(); i += 4) blue[i] = blue[i + 1] = 255;
                   s.pictureTexture->updateWithData(blue.data(), blue.size(), 30, 30, true);
               }},
        Change{"LayerPaintedInto", [](SmallScene& s) { s.paint(); }},
        Change{"MaskMoves", [](SmallScene& s) { s.mask->setPosition(150, 130); }},
        Change{"ClipInverted", [](SmallScene& s) { s.clip->setInverted(true); }},
        Change{"PictureAdded",
               [](SmallScene& s) {
                   engine::Sprite* more = engine::Sprite::createWithTexture(
                       RenderFixture::solidTexture(20, 20, {255, 255, 255, 255}));
                   // An empty spot: the new square covers x 90 to 109 and y 20 to 39, clear of the
                   // other pictures.
                   more->setPosition(100, 30);
                   s.scene->addChild(more);
               }},
        Change{"PictureRemoved", [](SmallScene& s) { s.picture->removeFromParent(); }},
        Change{"PictureHidden", [](SmallScene& s) { s.picture->setVisible(false); }},
        Change{"PictureOverTheClip", [](SmallScene& s) { s.picture->setLocalZOrder(5); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// The home page through its entrance: the title's light, the heroine fading in, the play
// button rising and breathing. Most frames redraw boxes or nothing, and each one looks
// like a frame drawn whole.
TEST_F(KeptFrame, TheHomePageLooksTheSameThroughItsEntrance) {
    // Must come before the page is created, so that the resources it loads can be decrypted.
    enableResourceDecryption(GameSettings::kResourceKey);
    engine::Scene* scene = engine::Scene::create();
    if (engine::Node* home = P001::createSceneNode(nullptr)) scene->addChild(home);
    // 540 / 768 is about 0.703 and 960 / 1363 about 0.704, so design units seldom fall on whole
    // pixels and the edges of redrawn boxes are put to the test.
    start(540, 960, 768.0f, 1363.0f, engine::ResolutionPolicy::NO_BORDER, scene);
    if (IsSkipped()) return;
    int boxed = 0;
    int still = 0;
    // 480 frames are about eight seconds of animation, compared at every eighth frame, 60 times in
    // all.
    for (int i = 1; i <= 480; ++i) {
        frame();
        // Counted before the comparison, whose own whole frame would replace the last frame's
        // area.
        boxed += renderer()->getLastFrameArea() == Area::Boxes ? 1 : 0;
        still += renderer()->getLastFrameArea() == Area::Nothing ? 1 : 0;
        if (i % 8 == 0) ASSERT_TRUE(sameAsAWholeFrame()) << "frame " << i;
    }
    // Comparing pixels alone would also pass if each frame were drawn whole. These limits demand
    // real savings: over 100 frames drawn as boxes, and over 300 of the 480 either boxed or left
    // alone.
    EXPECT_GT(boxed, 100);
    EXPECT_GT(boxed + still, 300);
}

}  // namespace
