/*
 * Plays a two-bone arm through a scene node and checks its pose, bounding box, vertices, textures
 * and log lines, then reads drawn pixels back where a GL context exists. A solid texture is put in
 * the process-wide registry before a node is created, because the atlas page looks there by name.
 * Calls then run in a fixed order: choose an animation, update to pose the bones, build the
 * vertices and only then read them. Both fixtures clear the registry after each test so that no
 * entry reaches the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "spine/Attachment.h"
#include "spine/RegionAttachment.h"
#include "spine/RuntimeLog.h"
#include "spine/engine/EngineTextureLoader.h"
#include "spine/engine/GLBlendModes.h"
#include "spine/engine/PictureRegions.h"
#include "spine/engine/RuntimePicture.h"
#include "spine/engine/SkeletonAnimation.h"
#include "spine/engine/TextureRegistry.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

using spine::SkeletonAnimation;

namespace {

const std::string kArmJson = std::string(SPINE_FIXTURES) + "/arm.json";
const std::string kArmAtlas = std::string(SPINE_FIXTURES) + "/arm.atlas";
// The same bytes as the registered picture. At full alpha, premultiplying leaves them unchanged,
// so drawn pixels can be compared with this value directly.
constexpr engine::Color4B kMint{92, 201, 160, 255};

// A solid picture registered as the arm atlas page, so no picture file is needed.
engine::RefPtr<engine::Texture2D> registerArmPicture() {
    auto texture = engine::makeRef<engine::Texture2D>();
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16 * 16; ++i) pixels.insert(pixels.end(), {92, 201, 160, 255});
    texture->initWithData(pixels.data(), pixels.size(), 16, 16, true);
    // The key has to equal the page name in the arm atlas. The registry takes no reference of its
    // own, so the returned pointer is what keeps the texture alive.
    spine::TextureRegistry::getInstance().add("arm.png", texture.get());
    return texture;
}

// Reads the world rotation of the upper bone in degrees, as left by the last update.
float upperWorldRotation(SkeletonAnimation& node) {
    return node.findBone("upper")->getWorldRotationX();
}

// The harness is declared first, so it is built before the picture and destroyed after it.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture must be registered before the node loads its atlas, or the page lookup would
        // fall back to a file.
        picture = registerArmPicture();
        node = SkeletonAnimation::createWithFile(kArmJson, kArmAtlas);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // node without checking it.
        ASSERT_TRUE(node);
    }
    void TearDown() override { spine::TextureRegistry::getInstance().clear(); }

    EngineHarness harness;
    engine::RefPtr<engine::Texture2D> picture;
    SkeletonAnimation* node = nullptr;
};

}  // namespace

// The raise animation turns the bone 90 degrees in one second, so 0.75 s gives 67.5. Going back
// 0.5 s reaches 0.25 s, or 22.5 degrees, without crossing an end. Another 0.5 s reaches -0.25 s,
// which wraps to 0.75 s and counts as one completed loop.
TEST_F(SkeletonAnimationTest, NegativeTimeScalePlaysBackwardsAndLoopsWrap) {
    int completes = 0;
    node->setListener([&](int, spine::EventType type, spine::TrackEntry*, const spine::Event*,
                          int) { completes += type == spine::EventType::Complete; });
    ASSERT_TRUE(node->setAnimation(0, "raise", true));
    node->update(0.75f);
    EXPECT_NEAR(upperWorldRotation(*node), 67.5f, 1e-3);
    node->setTimeScale(-1);
    node->update(0.5f);
    EXPECT_NEAR(upperWorldRotation(*node), 22.5f, 1e-3);
    EXPECT_EQ(completes, 0);
    node->update(0.5f);
    EXPECT_NEAR(upperWorldRotation(*node), 67.5f, 1e-3);
    EXPECT_EQ(completes, 1);
    // An animation name the skeleton lacks gives a null entry.
    EXPECT_EQ(node->setAnimation(0, "wave", true), nullptr);
}

// In its own space the arm is 100 long and 10 thick, lying on the x axis. Scaled by 2 and moved to
// (10, 20) it covers x 10 to 210 and y 10 to 30. Raised, it covers x 0 to 20 and y 20 to 220.
TEST_F(SkeletonAnimationTest, BoundingBoxFollowsThePoseInTheParentSpace) {
    node->setPosition(10, 20);
    node->setScale(2);
    engine::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 10, 1e-3);
    EXPECT_NEAR(box.origin.y, 10, 1e-3);
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
    node->setAnimation(0, "raise", false);
    node->update(1.0f);
    box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 0, 1e-3);
    EXPECT_NEAR(box.origin.y, 20, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
    node->getSkeleton().setAttachment("upper", "");
    node->getSkeleton().setAttachment("lower", "");
    // The box now has no width but still starts at the node's own x of 10, rather than at 0 or at
    // some leftover extreme value.
    box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 0);
    EXPECT_FLOAT_EQ(box.origin.x, 10);
}

TEST_F(SkeletonAnimationTest, VerticesCarryTheNodeColourAndTheSlotColour) {
    node->setColor({255, 0, 255});
    node->setOpacity(128);
    node->setAnimation(0, "bend", false);
    node->update(1.0f);  // lower slot keyed to half-transparent red, showing the fist
    // The vertices are a snapshot: they take in the pose and the node colour when built, so this
    // follows the update and the colour setters.
    node->buildVertices();
    const auto& vertices = node->getVertices();
    // Two slots with four corners each, the upper slot first. The check is fatal because index 4
    // is read below.
    ASSERT_EQ(vertices.size(), 8u);
    // Upper: magenta at half opacity, premultiplied.
    EXPECT_EQ(vertices[0].colors.r, 128);
    // Magenta has no green, and the upper slot adds no tint of its own.
    EXPECT_EQ(vertices[0].colors.g, 0);
    EXPECT_EQ(vertices[0].colors.a, 128);
    // Lower: red times magenta, alpha 0.5 * 0.5.
    EXPECT_EQ(vertices[4].colors.b, 0);
    // 0.5 * 0.5 * 255 is about 64. Blue is zero because the slot's red has none to multiply with
    // the node's.
    EXPECT_EQ(vertices[4].colors.a, 64);
    EXPECT_EQ(node->findSlot("lower")->getAttachment()->getName(), "fist");
    EXPECT_EQ(node->getGeometry().getBatches().front().texture, picture.get());
}

// Three calls fail but only two lines are logged: null data is refused silently, and a missing
// atlas is reported without a second line about the skeleton.
TEST_F(SkeletonAnimationTest, MissingFilesGiveNoNodeAndALogLine) {
    LogCapture log;
    EXPECT_EQ(SkeletonAnimation::createWithFile(kArmJson, "/nonexistent/arm.atlas"), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithFile("/nonexistent/arm.json", kArmAtlas), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
    const std::vector<std::string> errors = log.errors("spine");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("cannot load atlas"), std::string::npos);
    EXPECT_NE(errors[1].find("cannot load skeleton"), std::string::npos);
}

TEST_F(SkeletonAnimationTest, PagesHoldTheirTextureAndTheRegistryComesFirst) {
    // The node's atlas page found the registered picture and holds a reference on it.
    EXPECT_EQ(picture->getReferenceCount(), 2u);
    spine::AtlasPage page;
    page.name = "arm.png";
    // The path does not exist, so success shows that the name was found in the registry without
    // touching the file. The page size is filled in from the texture.
    ASSERT_TRUE(spine::EngineTextureLoader::shared().load(page, "/nonexistent/arm.png"));
    EXPECT_EQ(page.texture, picture.get());
    EXPECT_EQ(page.width, 16);
    EXPECT_EQ(picture->getReferenceCount(), 3u);
    // Each load takes one reference and unload gives it back, so the two must be paired.
    spine::EngineTextureLoader::shared().unload(page);
    EXPECT_EQ(picture->getReferenceCount(), 2u);
    page.name = "unregistered.png";
    // With no registered texture the loader depends on the path, and a file that is not there
    // makes it return false.
    EXPECT_FALSE(spine::EngineTextureLoader::shared().load(page, "/nonexistent/none.png"));
}

TEST_F(SkeletonAnimationTest, RuntimePictureReplacesASlotPictureInItsBox) {
    auto face = engine::makeRef<engine::Texture2D>();
    std::vector<uint8_t> pixels(40 * 20 * 4, 255);
    face->initWithData(pixels.data(), pixels.size(), 40, 20, true);
    spine::TextureRegistry::getInstance().add("face-key", face.get());
    // Both row orders use the same box; only the v coordinate of the corners may change.
    for (bool flipY : {false, true}) {
        std::string error;
        auto replacement = spine::RuntimePicture::create("face-key", "RGBA8888", flipY, &error);
        ASSERT_TRUE(replacement) << error;
        spine::Slot& slot = *node->findSlot("upper");
        // The cast needs a region attachment in the slot. The original must be read here, before
        // the next line replaces it.
        replacement->placeLike(*static_cast<spine::RegionAttachment*>(slot.getAttachment()));
        slot.setAttachment(&replacement->getAttachment());
        node->buildVertices();
        const auto& v = node->getVertices();
        // Stretched into the 50 x 10 segment box from x 0 to 50; the top-left corner shows
        // the first stored row, or the last when flipped (rows stored bottom first).
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, topLeftV = -1;
        // The upper slot comes first, so its corners are vertices 0 to 3. The starting v of -1
        // stays if no corner lies at (0, 5), which makes the later comparison fail.
        for (int i = 0; i < 4; ++i) {
            minX = std::min(minX, v[i].vertices.x);
            maxX = std::max(maxX, v[i].vertices.x);
            minY = std::min(minY, v[i].vertices.y);
            maxY = std::max(maxY, v[i].vertices.y);
            if (std::abs(v[i].vertices.x) < 1e-3 && std::abs(v[i].vertices.y - 5) < 1e-3) {
                topLeftV = v[i].texCoords.v;
            }
        }
        EXPECT_NEAR(minX, 0, 1e-4);
        EXPECT_NEAR(maxX, 50, 1e-4);
        EXPECT_NEAR(minY, -5, 1e-4);
        EXPECT_NEAR(maxY, 5, 1e-4);
        EXPECT_FLOAT_EQ(topLeftV, flipY ? 1.0f : 0.0f);
        EXPECT_EQ(node->getGeometry().getBatches().front().texture, face.get());
        // Puts the original attachment back before the replacement goes out of scope. The slot
        // would otherwise point at a destroyed attachment, and the next pass would copy its
        // placement from it.
        node->getSkeleton().setSlotsToSetupPose();
    }
    // Both replacements have released the texture by now, leaving only the reference held in this
    // test.
    EXPECT_EQ(face->getReferenceCount(), 1u);
    std::string error;
    EXPECT_EQ(spine::RuntimePicture::create("/nonexistent/none.png", "RGBA8888", false, &error),
              nullptr);
    EXPECT_NE(error.find("no texture"), std::string::npos);
}

// A picture held as a part of a shared page lands in the same box as the picture on its
// own texture, and samples exactly that part of the page.
TEST_F(SkeletonAnimationTest, ARegionPicturePlacesLikeTheWholePicture) {
    auto whole = engine::makeRef<engine::Texture2D>();
    std::vector<uint8_t> wholePixels(40 * 20 * 4, 255);
    whole->initWithData(wholePixels.data(), wholePixels.size(), 40, 20, true);
    auto page = engine::makeRef<engine::Texture2D>();
    std::vector<uint8_t> pagePixels(100 * 60 * 4, 0);
    page->initWithData(pagePixels.data(), pagePixels.size(), 100, 60, true);
    spine::TextureRegistry::getInstance().add("sleeve.png", whole.get());
    spine::Slot& slot = *node->findSlot("upper");
    // This refers to the original attachment rather than to the slot's current one, so both
    // pictures are placed from the same model even after the slot has changed.
    const auto& model = *static_cast<spine::RegionAttachment*>(slot.getAttachment());

    // Shows a picture in the slot and returns x, y, u and v for its four corners. The slot keeps
    // pointing at the picture, so the caller must keep it alive until the slot is reset.
    auto drawn = [&](spine::RuntimePicture& picture) {
        picture.placeLike(model);
        slot.setAttachment(&picture.getAttachment());
        node->buildVertices();
        std::vector<std::array<float, 4>> corners;
        for (int i = 0; i < 4; ++i) {
            const auto& v = node->getVertices()[i];
            corners.push_back({v.vertices.x, v.vertices.y, v.texCoords.u, v.texCoords.v});
        }
        return corners;
    };
    // Made before the region is added, so this one uses the whole texture from the registry.
    auto alone = spine::RuntimePicture::create("sleeve.png", "RGBA8888", false);
    ASSERT_TRUE(alone);
    const auto aloneCorners = drawn(*alone);
    // The same name now leads to a part of the page as well, and the region wins over the
    // registered texture.
    spine::PictureRegions::getInstance().add("sleeve.png", page.get(),
                                             engine::Rect(30, 10, 40, 20));
    auto part = spine::RuntimePicture::create("sleeve.png", "RGBA8888", false);
    // Removing the region straight after creation shows that the picture keeps its page and its
    // rectangle without the lookup entry.
    spine::PictureRegions::getInstance().removeTexture(page.get());
    ASSERT_TRUE(part);
    const auto partCorners = drawn(*part);
    EXPECT_EQ(node->getGeometry().getBatches().front().texture, page.get());
    EXPECT_EQ(part->getAtlas().getPages().front()->name, "sleeve.png");
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(partCorners[i][0], aloneCorners[i][0], 1e-4) << "corner " << i;
        EXPECT_NEAR(partCorners[i][1], aloneCorners[i][1], 1e-4) << "corner " << i;
        // The picture's corner in the page: 30 + 40 u of 100 texels across, 10 + 20 v of 60.
        EXPECT_NEAR(partCorners[i][2], (30.0f + 40.0f * aloneCorners[i][2]) / 100.0f, 1e-5);
        // For v from 0 to 1 this runs from 10/60 to 30/60, and the line above runs from 0.3 to 0.7
        // for u.
        EXPECT_NEAR(partCorners[i][3], (10.0f + 20.0f * aloneCorners[i][3]) / 60.0f, 1e-5);
    }
    // Resets the slot while both pictures still exist.
    node->getSkeleton().setSlotsToSetupPose();
    EXPECT_EQ(spine::TextureRegistry::getInstance().get("sleeve.png"), whole.get())
        << "a texture registered under the picture's name stays registered";
    spine::TextureRegistry::getInstance().remove("sleeve.png");
}

TEST_F(SkeletonAnimationTest, RuntimeLogLinesReachTheEngineLog) {
    LogCapture log;
    spine::RuntimeLog::write("clipping attachment read and ignored");
    // Comparing the whole list also checks that the line arrives exactly once and with its text
    // unchanged.
    EXPECT_EQ(log.warnings("spine"),
              std::vector<std::string>{"clipping attachment read and ignored"});
}

TEST(GLBlendModes, SlotBlendModesMapToGLFactors) {
    struct Case {
        spine::BlendMode mode;
        bool premultiplied;
        engine::BlendFunc expected;
    };
    // A premultiplied colour already contains its alpha, so its source factor is GL_ONE where a
    // straight colour needs GL_SRC_ALPHA. Multiply and screen are listed for premultiplied
    // textures only.
    const Case cases[] = {
        {spine::BlendMode::Normal, true, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
        {spine::BlendMode::Normal, false, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {spine::BlendMode::Additive, true, {GL_ONE, GL_ONE}},
        {spine::BlendMode::Additive, false, {GL_SRC_ALPHA, GL_ONE}},
        {spine::BlendMode::Multiply, true, {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}},
        {spine::BlendMode::Screen, true, {GL_ONE, GL_ONE_MINUS_SRC_COLOR}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spine::toBlendFunc(c.mode, c.premultiplied), c.expected)
            << static_cast<int>(c.mode) << " " << c.premultiplied;
    }
}

// Uses a harness with a GL context, unlike the fixture above, and leaves creating the node to the
// test.
class SkeletonDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body, but TearDown still runs and clears a
        // registry that may be empty.
        if (!harness.hasGL()) GTEST_SKIP() << "no headless GL context on this machine";
        picture = registerArmPicture();
    }
    void TearDown() override { spine::TextureRegistry::getInstance().clear(); }

    // Allows each colour channel to be off by less than 8 and ignores alpha. The black background
    // is at least 92 away in each channel, so it cannot pass.
    bool isMint(const engine::Vec2& world) const {
        engine::Color4B p = harness.pixelAtWorld(world);
        return std::abs(p.r - kMint.r) < 8 && std::abs(p.g - kMint.g) < 8 &&
               std::abs(p.b - kMint.b) < 8;
    }

    // The frame size is in pixels while the test samples in world units, which is why it can read
    // x = 534 from a frame 384 wide.
    EngineHarness harness{EngineHarness::Options{.gl = true, .frameSize = {384, 682}}};
    engine::RefPtr<engine::Texture2D> picture;
};

TEST_F(SkeletonDrawingTest, TwoBoneArmIsDrawnWhereTheAnimationPutsIt) {
    engine::Scene* scene = engine::Scene::create();
    SkeletonAnimation* arm = SkeletonAnimation::createWithFile(kArmJson, kArmAtlas);
    ASSERT_TRUE(arm);
    arm->setPosition(384, 600);
    arm->setScale(2);
    arm->setAnimation(0, "raise", false);
    scene->addChild(arm);
    // Black makes a point the arm does not cover clearly different from mint.
    harness.director()->setClearColor({0, 0, 0, 1});
    harness.runScene(scene);
    // At the start the arm lies along x: 100 units per segment after the node's scale.
    EXPECT_TRUE(isMint({434, 600}));
    EXPECT_TRUE(isMint({534, 600}));
    EXPECT_FALSE(isMint({384, 700}));
    EXPECT_FALSE(isMint({634, 600}));  // past the hand

    harness.step(1.0);  // raised: the arm points straight up
    EXPECT_TRUE(isMint({384, 650}));
    EXPECT_TRUE(isMint({384, 750}));
    // The old places must be empty again, which shows that the arm moved and was not drawn twice.
    EXPECT_FALSE(isMint({434, 600}));
    EXPECT_FALSE(isMint({534, 600}));
    // Both slots share one texture, and their quads go out in a single draw call.
    EXPECT_EQ(harness.director()->getRenderer()->getDrawCalls(), 1);
}
