/*
 * Gives the pre-load tests a shared setting: a temporary folder on the engine's search path, and
 * two listeners that count the pre-loader's start and complete events as they arrive. The writers
 * place files in that folder and return the bare name, which a test can hand to the pre-loader or
 * to the scanner. Frames advance through settle(), which TearDown also uses to let open work
 * finish before it removes the listeners and empties the caches.
 */
#include "tests/preload/PreloadFixture.h"

#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "tests/support/toolkit/SettledFrames.h"
#include "toolkit/documents/QelLayerJsonPreload.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

void PreloadFixture::SetUp() {
    engine::FileUtils::getInstance()->addSearchPath(folder.path(), true);
    auto* events = harness.director()->getEventDispatcher();
    _onStart = events->addCustomEventListener(QelLayerJsonPreload::kStartEvent,
                                              [this](engine::EventCustom*) {
                                                  ++started;
                                                  ++open;
                                              });
    _onComplete = events->addCustomEventListener(
        QelLayerJsonPreload::kCompleteEvent, [this](engine::EventCustom* event) {
            ++completed;
            --open;
            if (open > 0) lowestOpenBeforeEnd = std::min(lowestOpenBeforeEnd, open);
            completedUserData.push_back(event->getUserData());
        });
}

void PreloadFixture::TearDown() {
    // The listeners capture `this`, so pre-loads still under way get their chance to finish before
    // the listeners are removed.
    settle([this] { return idle(); });
    auto* events = harness.director()->getEventDispatcher();
    events->removeEventListener(_onStart);
    events->removeEventListener(_onComplete);
    QelSkeletonDataCache::getInstance()->removeAllSkeletonData();
    engine::TextureCache::getInstance()->removeAllTextures();
    std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    std::erase(paths, folder.path());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}

bool PreloadFixture::idle() {
    // Both halves are needed: a task can leave the count a frame before its complete event is
    // sent, and `open` falls only with that event.
    return QelLayerJsonPreload::getInstance()->getTaskCount() == 0 && open == 0;
}

std::string PreloadFixture::writeDocument(const std::string& name, const std::string& children) {
    // The closing text ends the array, ObjectData, both Content objects and the root, in that
    // order.
    folder.write(name, R"({"Content":{"Content":{"ObjectData":{"ctype":"GameLayerObjectData",)"
                       R"("Name":"root","Children":[)" +
                           children + "]}}}}");
    return name;
}

std::string PreloadFixture::writePicture(const std::string& name, int width, int height) {
    // Opaque white RGBA, four bytes a pixel: 4 x 4 takes 64 bytes. The cast comes first so that
    // the product is not computed in int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    auto image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    image->initWithRawData(pixels.data(), width, height, false);
    // The name is appended directly, so the folder's path has to end in a separator.
    EXPECT_TRUE(image->saveToFile(folder.path() + name, false));
    return name;
}

bool PreloadFixture::settle(const std::function<bool()>& done, int maxFrames) {
    return runSettledUntil(harness, done, maxFrames);
}

std::string spriteNode(const std::string& picture) {
    return R"({"ctype":"SpriteObjectData","Name":"s","FileData":{"Path":")" + picture + R"("}})";
}

std::string documentNode(const std::string& file) {
    return R"({"ctype":"ProjectNodeObjectData","Name":"d","FileData":{"Path":")" + file + R"("}})";
}

std::string skeletonNode(const std::string& skeletonFile) {
    return R"({"ctype":"SornSpineObjectData","Name":"k","JsonFile":{"Path":")" + skeletonFile +
           R"("}})";
}
