/*
 * Brings the makeup scene up in a headless GL harness, drives it with simulated fingers and reads
 * back what was painted. SetUp prepares the process-wide state the scene relies on, enterScene
 * must run before the helpers that use the scene, and TearDown puts that state back for the next
 * test. The gestures work in world points: centreOf and facePoint turn nodes and face coordinates
 * into them, and the drag and tap helpers feed them to the harness. Each gesture ends by stepping
 * time, so that its after-effects can play out before the caller looks at the result.
 */
#include "tests/makeup/MakeupSceneFixture.h"

#include <cstdlib>

#include "app/Common.h"
#include "app/GameScenes.h"
#include "app/Loading.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/2d/RenderTexture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "platform/QelUtils.h"
#include "platform/SornDecryptFileUtils.h"
#include "toolkit/QelHScrollLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelVScrollLayer.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelRenderQueueMode.h"

namespace {

constexpr int kMovesPerSegment = 8;

}  // namespace

void MakeupSceneFixture::SetUp() {
    EngineHarness::Options options;
    options.gl = true;
    // A quarter of a phone's pixels: the same layout, drawn four times as fast.
    options.frameSize = {540.0f, 960.0f};
    harness.emplace(options);
    // Skipping returns from SetUp and the test body is not run, but TearDown still is, so it has
    // to cope with a scene that was never made.
    if (!harness->hasGL()) GTEST_SKIP() << "no GL context";
    const char* assets = std::getenv("VANTELLE_ASSETS");
    ASSERT_NE(assets, nullptr);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    enableResourceDecryption(GameSettings::kResourceKey);
    engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
    QelRenderQueueMode::setEnabled(true);
    QelUtils::s_canClickLastTimeMap.clear();
    clearMakeupGlobals();
    clearOutfitGlobals();
    registerGameScenes();
    // Every test enters as a first run, so the waits in enterScene and tapThumb fit whatever ran
    // before in the same process.
    P004::s_isFirstRun = true;
    P004::s_isThumbFirstRun.fill(true);
}

void MakeupSceneFixture::TearDown() {
    // The scene is held by a plain pointer, so it is used before the harness that ran it goes
    // away. It is null when SetUp stopped early or the test never entered.
    if (scene != nullptr) scene->removeAllChildren();
    harness.reset();
    SornDecryptFileUtils::getInstance()->setDecryptEnabled(false, "");
    clearMakeupGlobals();
    clearOutfitGlobals();
    Loading::s_isLoading = false;
    QelUtils::s_canClickLastTimeMap.clear();
    Common::sound.clearAllExcept(std::vector<std::string>{});
    engine::AudioEngine::end();
    engine::TextureCache::getInstance()->removeAllTextures();
}

P004* MakeupSceneFixture::enterScene(void* data) {
    scene = engine::Scene::create();
    makeup = dynamic_cast<P004*>(P004::createSceneNode(data));
    // A null node and a node of another type both end here. The failure does not stop the test, so
    // callers must check for null themselves.
    if (makeup == nullptr) {
        ADD_FAILURE() << "the makeup scene was not made";
        return nullptr;
    }
    scene->addChild(makeup);
    harness->runScene(scene);
    // The first entry's menu rises, waits and pages back to the first page.
    harness->step(3.5, 20);
    return makeup;
}

void MakeupSceneFixture::showPage(int page) {
    makeup->getMenu()->showPage(static_cast<float>(page), true, false);
    harness->stepFrames(2);
}

// Answers null when the page has no such item, so getTool is asked only about a node that exists.
MakeupTool* MakeupSceneFixture::tool(int page, const std::string& name) const {
    QelSprite* node = makeup->getScrollItemByKey(page, name);
    return node != nullptr ? makeup->getTool(node) : nullptr;
}

// Takes the middle of the node's own box, (50, 30) for a node of 100 by 60, and converts it
// through the node's present transform. The answer is a snapshot: ask again once the node or its
// page has moved.
engine::Vec2 MakeupSceneFixture::centreOf(const engine::Node* node) const {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

engine::Vec2 MakeupSceneFixture::facePoint(float x, float y) const {
    QelLayerJson* girl = makeup->getFaceModel()->getFaceDocument();
    return girl->convertToWorldSpace({x, y});
}

// Unlike dragTool this puts the finger itself on each point, one frame apiece, with nothing in
// between. An empty path is a press and release at the tool's centre.
void MakeupSceneFixture::dragFinger(MakeupTool* tool, const std::vector<engine::Vec2>& path,
                                    int finger) {
    const engine::Vec2 start = centreOf(tool->node);
    harness->touchDown(finger, start);
    harness->step(0.3);
    for (const engine::Vec2& point : path) {
        harness->touchMove(finger, point);
        harness->stepFrames(1);
    }
    harness->touchUp(finger, path.empty() ? start : path.back());
    harness->step(0.5, 20);
}

void MakeupSceneFixture::dragTool(MakeupTool* tool, const std::vector<engine::Vec2>& tipPath,
                                  int finger) {
    const engine::Vec2 start = centreOf(tool->node);
    harness->touchDown(finger, start);
    harness->step(0.3);
    // A first small move settles the tool at the finger; the tip's distance from the finger
    // then stays the same.
    const engine::Vec2 lifted = start + engine::Vec2(0, 40);
    harness->touchMove(finger, lifted);
    harness->step(0.3);
    harness->touchMove(finger, lifted + engine::Vec2(0, 1));
    harness->stepFrames(1);
    // With the finger at (100, 141) and the tip at (90, 181) the offset is (-10, 40); to bring the
    // tip to (300, 740) the finger then goes to (310, 700).
    const engine::Vec2 offset = tool->tipWorld() - (lifted + engine::Vec2(0, 1));
    engine::Vec2 finger_at = lifted;
    for (size_t i = 1; i < tipPath.size(); ++i) {
        // Both ends are included, so a segment takes nine moves and a corner is sent twice: four
        // points make 27 moves. A path of one point makes none, and the finger lifts where it
        // picked the tool up.
        for (int k = 0; k <= kMovesPerSegment; ++k) {
            const engine::Vec2 tip =
                tipPath[i - 1] +
                (tipPath[i] - tipPath[i - 1]) * (static_cast<float>(k) / kMovesPerSegment);
            finger_at = tip - offset;
            harness->touchMove(finger, finger_at);
            harness->stepFrames(1);
        }
    }
    harness->touchUp(finger, finger_at);
    harness->step(0.5, 20);
}

// The assertions leave only this helper, so the calling test runs on after a failure. The list
// must already be open, since the tap goes to a screen position and not to the thumbnail itself.
void MakeupSceneFixture::tapThumb(ScrollThumbType type, const std::string& item) {
    QelVScrollLayer* list = makeup->getThumbList(type);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(makeup->isScrollThumbVisible());
    ASSERT_EQ(makeup->getShownThumb(), type);
    engine::Node* thumb = list->getChildByName(item);
    ASSERT_NE(thumb, nullptr) << "no thumbnail " << item;
    // The first showing of a list scrolls it to its start.
    harness->step(1.1, 20);
    // Emptied right before the tap, so that no entry left by an earlier one plays a part in it.
    QelUtils::s_canClickLastTimeMap.clear();
    harness->tap(centreOf(thumb));
    harness->step(0.7, 20);
}

MakeupSceneFixture::LayerState MakeupSceneFixture::stateOf(engine::RenderTexture* layer) {
    LayerState state;
    if (layer == nullptr) return state;
    auto image = engine::RefPtr<engine::Image>::adopt(layer->newImage(true));
    if (!image) return state;
    const uint8_t* pixels = image->getData();
    // Xor and then multiply makes the digest depend on the order of the bytes too. The multiplier
    // is odd, so two pictures of one size that differ in a single byte never share a digest.
    uint64_t digest = 1469598103934665603ull;
    for (size_t i = 0; i < image->getDataLen(); ++i) {
        digest = (digest ^ pixels[i]) * 1099511628211ull;
        // Bytes 3, 7, 11 and so on are the alphas. A faint stroke may change the digest and leave
        // this count as it was.
        if (i % 4 == 3 && pixels[i] > 128) ++state.opaque;
    }
    state.digest = digest;
    return state;
}

std::map<engine::RenderTexture*, MakeupSceneFixture::LayerState> MakeupSceneFixture::coverage()
    const {
    std::map<engine::RenderTexture*, LayerState> states;
    for (engine::RenderTexture* layer : g_makeUpVector) states[layer] = stateOf(layer);
    return states;
}
