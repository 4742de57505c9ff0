/*
 * Builds and tears down the world in which the show tests run: a temporary folder for settings,
 * data and pictures, a headless engine, and a desktop host that answers dialogs by itself. The
 * recording host sits in front of it and notes each action's code before passing the call on, so
 * tests can count what the game asked for. Much of the game's state is static and outlives a test,
 * so SetUp resets it and TearDown leaves an empty scene behind. Frames are stepped only through
 * helpers that first wait for background work.
 */
#include "tests/show/ShowSceneFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/GameScenes.h"
#include "app/Loading.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/SornToolbar.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/dressup/P006.h"
#include "platform/NativeBridge.h"
#include "platform/QelUtils.h"
#include "platform/SornDecryptFileUtils.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

void RecordingHost::actionVoid(int code, const std::string& text) {
    codes.push_back(code);
    _host->actionVoid(code, text);
}

// The kind goes into the same list as the plain action codes, so count finds an action whichever
// way it was sent.
void RecordingHost::actionVoidCallback(int kind, int value, const std::string& text) {
    codes.push_back(kind);
    _host->actionVoidCallback(kind, value, text);
}

std::string RecordingHost::actionRetString(int code, const std::string& text) {
    codes.push_back(code);
    return _host->actionRetString(code, text);
}

int RecordingHost::count(int code) const {
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

void ShowScene::SetUp() {
    engine::UserDefault::setFilePath(folder.path() + "settings.xml");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (const char* assets = std::getenv("VANTELLE_ASSETS")) {
        files->setDefaultResourceRootPath(assets);
    }
    files->setWritablePath(folder.path() + "data/");
    // The build scrambles the documents, as the game reads them.
    enableResourceDecryption(GameSettings::kResourceKey);
    engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
    SornToolbar::setBackKeyEnabled(true);
    EngineHarness::Options options;
    options.gl = draws();
    // The size is asked for here and not in a constructor, because a derived fixture's override
    // would not be called from there.
    options.frameSize = frameSize();
    harness = std::make_unique<EngineHarness>(options);

    pictures = folder.path() + "Pictures/";
    NativeBridge::reset();
    desktop = std::make_shared<DesktopBridgeHost>();
    desktop->setPicturesFolder(folder.path() + "Pictures");
    desktop->setMessagePresenter([this](const DesktopMessage& message, DesktopMessageReply reply) {
        messages.push_back(message);
        if (message.kind == DesktopMessage::Kind::kGrownUpCheck) {
            // Solves the sum put to the grown-up: 3 and 4 are answered with "7". Yes-or-no
            // questions get "Yes", and messages of other kinds are recorded but not answered.
            reply(std::to_string(message.left + message.right));
        } else if (message.kind == DesktopMessage::Kind::kYesNo) {
            reply("Yes");
        }
    });
    host = std::make_shared<RecordingHost>(desktop);
    NativeBridge::setHost(host);

    registerGameScenes();
    clearOutfitGlobals();
    // These statics keep their values from the previous test in the same process, where a stale
    // first-run or loading flag would change how the show starts.
    P006::s_isFirstRun = false;
    QelUtils::s_canClickLastTimeMap.clear();
    Loading::s_isLoading = false;
    harness->runScene(engine::Scene::create());
}

void ShowScene::TearDown() {
    // A load still under way is given up to 900 frames to finish, so that it does not complete in
    // the middle of the teardown.
    for (int frame = 0; frame < 900 && Loading::s_isLoading; ++frame) settledFrames(1);
    // Swapping in an empty scene and stepping two frames lets the show go while the engine is
    // still alive; only then is the harness destroyed.
    harness->runScene(engine::Scene::create());
    harness->stepFrames(2);
    QelUtils::releaseLastScreenShot();
    harness.reset();
    NativeBridge::reset();
    clearOutfitGlobals();
    SornDecryptFileUtils::getInstance()->setDecryptEnabled(false, "");
    engine::UserDefault::destroyInstance();
}

void ShowScene::settledFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Waiting for the workers and the picture decodes before each frame makes a frame count
        // mean the same on a slow machine as on a fast one.
        QelLayerJsonPreload::getInstance()->waitForWorkers();
        engine::TextureCache::getInstance()->waitForPendingDecodes();
        harness->stepFrames(1);
    }
}

P006* ShowScene::runningShow() const {
    engine::Scene* scene = harness->runningScene();
    if (scene == nullptr) return nullptr;
    // Null when the scene has no child of that name, and also when the child is of another type.
    return dynamic_cast<P006*>(scene->getChildByName("P006Show"));
}

P006* ShowScene::enterShow(int stage) {
    // The stage is handed over through this global, so it must be set before the scene change
    // begins.
    g_flagScene = stage;
    // Marks the scene being left: the next one may take the same address.
    constexpr int kLeaving = 0x5ce;
    if (P006* before = runningShow()) before->setTag(kLeaving);
    Loading::gotoScene(GameShow, nullptr);
    for (int frame = 0; frame < 900; ++frame) {
        P006* show = runningShow();
        // Three things must hold: a show is running, it does not carry the mark of the old one,
        // and loading is over. Without the mark, the loop would stop at once on the show being
        // left.
        if (show != nullptr && show->getTag() != kLeaving && !Loading::s_isLoading) break;
        settledFrames(1);
    }
    // The fade-in of the scene.
    settledFrames(90);
    return runningShow();
}

void ShowScene::tapWorld(engine::Node* node) {
    // A fatal check returns only from this helper; the calling test is marked as failed but
    // carries on.
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    harness->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

std::vector<std::string> ShowScene::albumFiles() const {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form does not throw when the folder is missing, so an album that was never
    // created reads as an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(albumFolder(), error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting gives the tests a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

// Looks at everything shown since the test began or last cleared the messages, and the title must
// match exactly.
bool ShowScene::wasShown(const std::string& title) const {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const DesktopMessage& m) { return m.title == title; });
}
