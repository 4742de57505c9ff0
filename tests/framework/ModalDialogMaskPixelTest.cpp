/*
 * Renders a shown modal dialog over a white scene and reads single pixels back, to see that its
 * mask reaches the corners and edges of the frame. The test runs once for each FrameCase, whose
 * size goes into the harness options before the harness is built. Where no GL context is available
 * it is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/2d/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/SornModalDialog.h"
#include "tests/support/EngineHarness.h"
#include "toolkit/QelButton.h"

namespace {

struct FrameCase {
    const char* name;
    engine::Size frame;
};

class ModalDialogMask : public ::testing::TestWithParam<FrameCase> {};

// A white scene under a shown dialog: every corner and edge of the frame is darkened.
TEST_P(ModalDialogMask, DarkensTheWholeVisibleArea) {
    EngineHarness::Options options;
    options.gl = true;
    options.frameSize = GetParam().frame;
    if (const char* assets = std::getenv("VANTELLE_ASSETS")) {
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    }
    EngineHarness harness(options);
    if (!harness.hasGL()) GTEST_SKIP() << "no GL context";

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), 4000, 4000));
    harness.runScene(scene);
    QelButton* content = QelButton::create("button/next.png");
    ASSERT_NE(content, nullptr);
    content->setPosition(384.0f, 680.0f);
    SornModalDialog* dialog = SornModalDialog::create(content, false);
    // Dialogs are often added to a moved, scaled layer of the scene.
    engine::Node* holder = engine::Node::create();
    // A frame-sized mask that simply followed this holder would be shifted and shrunk to 0.8,
    // leaving part of the frame white.
    holder->setPosition(150.0f, -200.0f);
    holder->setScale(0.8f);
    scene->addChild(holder, 1001);
    holder->addChild(dialog);
    dialog->show(SornModalDialogAnimationPop);
    // One second outlasts the mask's fade-in.
    harness.step(1.0);

    // The last pixel is one less than the size: a 360 x 640 frame ends at 359 and 639.
    const int w = static_cast<int>(GetParam().frame.width);
    const int h = static_cast<int>(GetParam().frame.height);
    // 255 x (1 - 150 / 255) = 105 under the mask.
    for (auto [x, y] : {std::pair{0, 0},
                        {w - 1, 0},
                        {0, h - 1},
                        {w - 1, h - 1},
                        {w / 2, 0},
                        {0, h / 2},
                        {w - 1, h / 2},
                        {w / 2, h - 1}}) {
        const engine::Color4B pixel = harness.pixelAt(x, y);
        // Accepts 102 to 108, which leaves room for rounding in the blend.
        EXPECT_NEAR(pixel.r, 105, 3) << "at " << x << "," << y;
        EXPECT_NEAR(pixel.g, 105, 3) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ModalDialogMask,
                         ::testing::Values(FrameCase{"NineBySixteen", {360.0f, 640.0f}},
                                           FrameCase{"ThreeByFour", {480.0f, 640.0f}},
                                           FrameCase{"DesignShape", {384.0f, 682.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
