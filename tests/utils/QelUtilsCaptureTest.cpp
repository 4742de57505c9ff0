/*
 * Checks screen capture, saving of the captured picture and reading of Bezier paths from a
 * property list. The capture tests share a fixture that shows one half-transparent square, so the
 * expected pixels can be worked out by hand. QelUtils keeps the last capture in static state:
 * captureScreen fills it, the getters and saveLastScreenShot read it, and releaseLastScreenShot
 * empties it. The Bezier test stands apart from the fixture and feeds one file to three readers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/2d/LayerColor.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "platform/NativeBridge.h"
#include "platform/NativeBridgeHost.h"
#include "platform/QelUtils.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A host that only knows its temporary folder.
class TemporaryFolderHost : public NativeBridgeHost {
public:
    explicit TemporaryFolderHost(std::string folder) : _folder(std::move(folder)) {}
    void actionVoid(int, const std::string&) override {}
    void actionVoidCallback(int, int, const std::string&) override {}
    // Only the temporary folder code gets an answer; other codes get an empty string, as from a
    // host that doesn't know them.
    std::string actionRetString(int code, const std::string&) override {
        return code == kTemporaryFolderAction ? _folder : std::string();
    }

private:
    static constexpr int kTemporaryFolderAction = 40;
    std::string _folder;
};

class QelUtilsCapture : public ::testing::Test {
protected:
    // The harness comes first because the nodes are created inside the engine it sets up.
    // GTEST_SKIP returns from here, so without GL the scene stays null and the test body isn't
    // run, but TearDown still is.
    void SetUp() override {
        EngineHarness::Options options;
        options.gl = true;
        options.frameSize = {1080, 1920};
        harness.emplace(options);
        if (!harness->hasGL()) GTEST_SKIP() << "no GL context";
        // A 100 x 100 half-transparent red square at the design origin.
        scene = engine::Scene::create();
        square = engine::LayerColor::create(engine::Color4B(255, 0, 0, 128), 100, 100);
        scene->addChild(square);
        harness->runScene(scene);
    }
    void TearDown() override {
        // The capture is static and outlives the fixture, so it is dropped while the harness it
        // was drawn with still exists.
        QelUtils::releaseLastScreenShot();
        harness.reset();
    }

    // Reads four bytes per pixel from rows stored one after another. In an image 200 wide, (150,
    // 50) is pixel 50 * 200 + 150 = 10150, at byte 40600. Nothing checks the range, so callers
    // must stay inside the image.
    static engine::Color4B pixel(const engine::Image& image, int x, int y) {
        const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::optional<EngineHarness> harness;
    TemporaryFolder temporary;
    // Initialised from temporary, so it has to be declared after it.
    std::filesystem::path dir = temporary.dir();
    engine::Scene* scene = nullptr;
    engine::LayerColor* square = nullptr;
};

// The tolerance of 3 per channel leaves room for rounding while blending and converting colours.
void expectNear(const engine::Color4B& actual, const engine::Color4B& expected) {
    EXPECT_NEAR(actual.r, expected.r, 3);
    EXPECT_NEAR(actual.g, expected.g, 3);
    EXPECT_NEAR(actual.b, expected.b, 3);
    EXPECT_NEAR(actual.a, expected.a, 3);
}

}  // namespace

TEST_F(QelUtilsCapture, CapturesInDesignUnitsOrScreenPixels) {
    engine::Texture2D* design =
        QelUtils::captureScreen(square, engine::Rect(0, 0, 200, 100), false);
    ASSERT_NE(design, nullptr);
    engine::Image* image = QelUtils::getLastScreenShotImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 200);
    EXPECT_EQ(image->getHeight(), 100);
    // The capture holds colour already multiplied by alpha: 255 * 128 / 255 = 128 red. The next
    // point, x = 150, lies beyond the square's 100 units and stays fully transparent.
    expectNear(pixel(*image, 50, 50), {128, 0, 0, 128});
    expectNear(pixel(*image, 150, 50), {0, 0, 0, 0});
    EXPECT_EQ(QelUtils::getLastScreenShotTexture(), design);

    QelUtils::captureScreen(square, engine::Rect(0, 0, 200, 100), true);
    // A new capture replaces the previous one, so the image is fetched again instead of using the
    // old pointer.
    image = QelUtils::getLastScreenShotImage();
    float scale = harness->view()->getScaleX();
    EXPECT_NEAR(image->getWidth(), 200 * scale, 1.0);
    EXPECT_NEAR(image->getHeight(), 100 * scale, 1.0);
    // The square's right edge now lies at 100 * scale, so 90 and 110 units fall just inside and
    // just outside it.
    expectNear(pixel(*image, static_cast<int>(90 * scale), 50), {128, 0, 0, 128});
    expectNear(pixel(*image, static_cast<int>(110 * scale), 50), {0, 0, 0, 0});
    EXPECT_EQ(square->getPosition(), engine::Vec2(0, 0)) << "the node is put back";
    EXPECT_FALSE(QelUtils::s_isCaptureScreen);
}

TEST_F(QelUtilsCapture, SavingUnblendsOnlyWhenAsked) {
    // One capture serves both saves below, which also shows that saving doesn't use it up.
    QelUtils::captureScreen(square, engine::Rect(0, 0, 100, 100), false);
    struct Case {
        bool unblend;
        engine::Color4B expected;
    };
    // Unblending divides the colour by alpha: 128 * 255 / 128 gives back 255. Without it the file
    // keeps the multiplied 128.
    for (const Case& c : {Case{true, {255, 0, 0, 128}}, Case{false, {128, 0, 0, 128}}}) {
        std::string path = (dir / (c.unblend ? "unblended.png" : "raw.png")).string();
        ASSERT_TRUE(QelUtils::saveLastScreenShot(path, false, c.unblend));
        auto* saved = new engine::Image();
        // Loading with straight alpha leaves the colours as the file has them. Multiplying them on
        // load would turn 255 into 128 and hide the difference between the two cases.
        ASSERT_TRUE(saved->initWithImageFile(path, engine::Image::AlphaOnLoad::Straight));
        expectNear(pixel(*saved, 50, 50), c.expected);
        saved->release();
    }
    EXPECT_EQ(QelUtils::saveLastScreenShot(true, true), "") << "no host, no temporary folder";
    // This overload takes no path: it asks the host for a folder and returns the path of the file
    // it wrote there.
    NativeBridge::setHost(std::make_shared<TemporaryFolderHost>(dir.string()));
    std::string temporary = QelUtils::saveLastScreenShot(true, true);
    // The host is global, so it is removed as soon as the call is done and can't reach other
    // tests.
    NativeBridge::setHost(nullptr);
    EXPECT_EQ(temporary, (dir / "screenshot.jpg").string());
    EXPECT_TRUE(std::filesystem::exists(temporary));
    QelUtils::releaseLastScreenShot();
    EXPECT_EQ(QelUtils::getLastScreenShotTexture(), nullptr);
    EXPECT_FALSE(QelUtils::saveLastScreenShot((dir / "none.png").string(), false, false));
}

TEST(QelUtilsBezier, PathsAreReadFromAPropertyList) {
    TemporaryFolder temporary;
    const std::filesystem::path file = temporary.dir() / "bezier.plist";
    // Each point string begins with the position, followed by the incoming handle, as the checks
    // on (70,0) and (100,100) show. Each curve string lists indexes into the points; with three
    // points, index 7 in "2,7" has no target, which leaves a curve of one point.
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>points</key><array>
    <string>{0,0}|{0,0}|{30,0}</string>
    <string>{100,0}|{70,0}|{100,30}</string>
    <string>{100,100}|{100,70}|{100,100}</string>
  </array>
  <key>curves</key><array><string>0,1,2</string><string>2,7</string></array>
</dict></plist>)";
    auto curves = QelUtils::preReadBezierPlist(file.string());
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(curves[0].size(), 3u);
    EXPECT_EQ(curves[0][1].handleIn, engine::Vec2(70, 0));
    EXPECT_EQ(curves[1].size(), 1u) << "an index past the points is dropped";

    auto points = QelUtils::readBezierPonitsFromPlist(file.string(), 10, 20);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_GT(points[0].size(), 10u);
    EXPECT_EQ(points[0].back(), engine::Vec2(100, 100));
    // A single point has no segment to sample, so the result is that point itself.
    EXPECT_EQ(points[1], std::vector<engine::Vec2>{engine::Vec2(100, 100)});

    auto actions = QelUtils::readBezierActionPlist(file.string(), 0.5f, false);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].size(), 3u) << "a placement and two moves";
    // With one point there is only the placement and no move to follow it.
    EXPECT_EQ(actions[1].size(), 1u);
    // The actions were autoreleased for a frame that never ran here.
    engine::AutoreleasePool::getInstance().clear();
}
