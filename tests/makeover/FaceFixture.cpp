/*
 * Starts and clears away the GL harness shared by the face tests, and gives them a scripted finger
 * and pixel measurements. SetUp also points file lookup at the content folder and empties the
 * global state that makeup and outfits keep. A test first calls enterScene, then prepareStroke and
 * stroke, which both work on the face it stored. The picture and alpha helpers read the result
 * back, and TearDown undoes the global settings before it drops the harness.
 */
#include "tests/makeover/FaceFixture.h"

#include <cstdlib>

#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/2d/RenderTexture.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/MakeupGlobals.h"
#include "platform/QelUtils.h"
#include "platform/SornDecryptFileUtils.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelRenderQueueMode.h"

void FaceFixture::SetUp() {
    EngineHarness::Options options;
    options.gl = true;
    harness.emplace(options);
    // Without GL the test is skipped and SetUp ends here, whereas a missing content folder below
    // is a failure.
    if (!harness->hasGL()) GTEST_SKIP() << "no GL context";
    const char* assets = std::getenv("VANTELLE_ASSETS");
    ASSERT_NE(assets, nullptr);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    // Scene documents are stored scrambled, as the game ships them.
    enableResourceDecryption(GameSettings::kResourceKey);
    QelRenderQueueMode::setEnabled(true);
    QelUtils::s_canClickLastTimeMap.clear();
    clearMakeupGlobals();
    clearOutfitGlobals();
    engine::Log::setSink(
        [this](engine::LogLevel level, std::string_view tag, std::string_view text) {
            // Everything above or beside Debug is kept as "tag: text", so logged() can match part
            // of either.
            if (level != engine::LogLevel::Debug) {
                loggedLines.push_back(std::string(tag) + ": " + std::string(text));
            }
        });
}

void FaceFixture::TearDown() {
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    engine::Log::setSink({});
    SornDecryptFileUtils::getInstance()->setDecryptEnabled(false, "");
    clearMakeupGlobals();
    clearOutfitGlobals();
    QelUtils::s_canClickLastTimeMap.clear();
    // Textures are released while the harness and its GL context still exist.
    engine::TextureCache::getInstance()->removeAllTextures();
    harness.reset();
}

FaceModel* FaceFixture::enterScene(const char* document, ModelType type) {
    scene = engine::Scene::create();
    harness->runScene(scene);
    QelLayerJson* json = QelLayerJson::create(document);
    if (json == nullptr) {
        ADD_FAILURE() << "no face document " << document;
        return nullptr;
    }
    face = FaceModel::create(json, type);
    // A refused face comes back as null without a test failure, so the caller decides what that
    // means.
    if (face != nullptr) scene->addChild(face);
    harness->stepFrames(1);
    return face;
}

void FaceFixture::prepareStroke(RenderType type, QelSprite* strokeImage, float penSize,
                                RenderType clearedFirst, RenderType clearedSecond) {
    face->clearRenderData();
    face->setCurRenderType(type);
    face->setCurSpriteImage(strokeImage);
    face->setBeClearedRender(clearedFirst, clearedSecond);
    face->setCanvasPen(kPen, engine::Vec2::ZERO, penSize);
}

// The path needs at least one point. A single point gives a press and a release with no moves.
void FaceFixture::stroke(const std::vector<engine::Vec2>& path, int movesPerSegment) {
    auto touch = engine::makeRef<engine::Touch>();
    touch->setTouchInfo(0, path.front(), path.front());
    face->doCanvasTouchBegan(touch.get());
    harness->stepFrames(1);
    for (size_t i = 1; i < path.size(); ++i) {
        // Counting from 1 skips the point already sent, and the last step lands on the segment's
        // end. From x 330 to 430 in 12 moves, k = 3 gives 355.
        for (int k = 1; k <= movesPerSegment; ++k) {
            const engine::Vec2 point =
                path[i - 1] + (path[i] - path[i - 1]) * (static_cast<float>(k) / movesPerSegment);
            touch->setTouchInfo(0, point, point);
            face->doCanvasTouchMoved(touch.get());
            harness->stepFrames(1);
        }
    }
    face->doCanvasTouchEnded(touch.get());
    harness->stepFrames(1);
}

engine::RefPtr<engine::Image> FaceFixture::picture(engine::RenderTexture* render) {
    if (render == nullptr) return {};
    // newImage hands over a reference, which adopt takes without adding another.
    return engine::RefPtr<engine::Image>::adopt(render->newImage(true));
}

int FaceFixture::opaqueCount(const engine::Image& image, int threshold) {
    int count = 0;
    const uint8_t* pixels = image.getData();
    // Pixels are four bytes with alpha last, so the walk starts at byte 3.
    for (size_t i = 3; i < image.getDataLen(); i += 4) {
        if (pixels[i] > threshold) ++count;
    }
    return count;
}

// A 600 by 800 layer that is fully opaque gives 122,400,000, which still fits a 32-bit long.
long FaceFixture::alphaSum(const engine::Image& image) {
    long sum = 0;
    const uint8_t* pixels = image.getData();
    for (size_t i = 3; i < image.getDataLen(); i += 4) sum += pixels[i];
    return sum;
}

int FaceFixture::alphaAt(const engine::Image& image, int x, int y) {
    // Rows are stored from the top, so in a picture 800 high, y = 0 is row 799.
    const int row = image.getHeight() - 1 - y;
    return image.getData()[(static_cast<size_t>(row) * image.getWidth() + x) * 4 + 3];
}

bool FaceFixture::logged(const std::string& part) const {
    for (const std::string& line : loggedLines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}
