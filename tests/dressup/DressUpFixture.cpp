/*
 * Prepares the engine's process-wide services for each dress-up test and undoes that afterwards.
 * Setup points settings, written files, sound and the log at test-owned places and clears the
 * globals that hold the look; a test then runs a scene through the harness. The log sink collects
 * lines that are later filtered for missing files. Teardown empties the scene before the caches,
 * and detaches the sink before the fixture goes away.
 */
#include "tests/dressup/DressUpFixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/MakeupGlobals.h"
#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

namespace dressup_test {

// An empty result means that there is no picture to name: no model, no such slot, no attachment,
// one that is not a region, or a region without a page. A slot cleared by the game is different,
// as it shows the page "base/none.png".
std::string slotPicture(QelSkeletonAnimation* model, const char* slot) {
    if (model == nullptr) return "";
    spine::Slot* found = model->getSkeleton().findSlot(slot);
    if (found == nullptr || found->getAttachment() == nullptr) return "";
    // This check is what makes the static_cast below valid.
    if (found->getAttachment()->getType() != spine::AttachmentType::Region) return "";
    const auto* region = static_cast<const spine::RegionAttachment*>(found->getAttachment());
    if (region->getRegion() == nullptr || region->getRegion()->page == nullptr) return "";
    return region->getRegion()->page->name;
}

ModelScene* ModelScene::create() {
    return engine::initAndAutorelease(new ModelScene());
}

bool ModelScene::init() {
    if (!PBase::init()) return false;
    QelLayerJson* model = QelLayerJson::create("game/json/04_dressUp_model.json");
    if (model == nullptr) return false;
    model->setPosition(284, 200);
    addChild(model);
    // The document has to be set before the two calls below, because they apply the makeup and the
    // outfit to it.
    setModelDocument(model);
    initMakeupToGirl();
    initDressUpToGirl(true);
    return true;
}

// Needs a model document, so it must not be called once that has been set to null.
QelSkeletonAnimation* ModelScene::getModel() const {
    return getModelDocument()->getSubSkeleton("model_ani");
}

}  // namespace dressup_test

dressup_test::ModelScene* DressUpFixture::runModelScene(int frames) {
    dressup_test::ModelScene* scene = dressup_test::ModelScene::create();
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
    // and null is returned for the caller to check.
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    runInScene(scene);
    if (frames > 0) harness.stepFrames(frames);
    return scene;
}

void DressUpFixture::SetUp() {
    // The process id keeps test programs running at once apart. Tests within one process share the
    // name, so the file is removed before use.
    settings = std::filesystem::temp_directory_path() /
               ("vantelle-dressup-" + std::to_string(::getpid()) + ".xml");
    std::filesystem::remove(settings);
    engine::UserDefault::setFilePath(settings.string());
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    if (const char* assets = std::getenv("VANTELLE_ASSETS")) {
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    }
    enableResourceDecryption(GameSettings::kResourceKey);
    engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
    engine::Log::setDebugEnabled(true);
    // The sink holds a pointer to this fixture, so it must be taken off before the fixture is
    // destroyed; TearDown does that.
    engine::Log::setSink([this](engine::LogLevel, std::string_view, std::string_view text) {
        lines.emplace_back(text);
    });
    // The look starts empty here, so a test that wants another one sets the globals after this and
    // before it builds a scene.
    clearOutfitGlobals();
    clearMakeupGlobals();
}

void DressUpFixture::TearDown() {
    // What the game said helps to read a failure.
    if (HasFailure()) {
        // At most the first 30 lines are printed.
        for (size_t i = 0; i < lines.size() && i < 30; ++i)
            std::printf("log: %s\n", lines[i].c_str());
    }
    // Nodes go first, and a frame is run, so that nothing in the scene still uses the skeleton
    // data and textures dropped next.
    if (engine::Scene* scene = harness.runningScene()) scene->removeAllChildren();
    harness.stepFrames(1);
    QelSkeletonDataCache::getInstance()->removeAllSkeletonData();
    // Textures belong to this harness's GL context (or none); the next test makes its own.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::Log::setSink(nullptr);
    clearOutfitGlobals();
    std::filesystem::remove(settings);
}

// The node is wrapped in a new scene, so the running scene is the wrapper and not the node that
// was passed in.
engine::Scene* DressUpFixture::runInScene(engine::Node* node) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    harness.runScene(scene);
    return scene;
}

std::vector<std::string> DressUpFixture::missingFiles() const {
    // Documents of the scene frame that other scenes' content brings.
    static const char* const kFrameDocuments[] = {"game/json/10_ui001.json",
                                                  "game/json/loading.json"};
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        bool frame = false;
        for (const char* document : kFrameDocuments) {
            frame = frame || line.find(document) != std::string::npos;
        }
        // A line counts only if it names a picture, document or plist and also reports it as
        // missing. "a.png not found" is kept, while the same message about game/json/loading.json
        // is skipped.
        const bool content = line.find(".png") != std::string::npos ||
                             line.find(".json") != std::string::npos ||
                             line.find(".plist") != std::string::npos;
        if (frame || !content) continue;
        if (line.find("not found") != std::string::npos ||
            line.find("no picture") != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}
