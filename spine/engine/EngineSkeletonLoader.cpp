/*
 * Reads atlas and skeleton text through the engine's file layer and hands it to the parsers. The
 * atlas is loaded first, since the skeleton reader needs it. Failures return null and fill the
 * error text if the caller passed one.
 */
#include "spine/engine/EngineSkeletonLoader.h"

#include "engine/platform/FileUtils.h"
#include "spine/Atlas.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/engine/EngineTextureLoader.h"

namespace spine {
namespace {

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeps the slash so a file name can be appended: "a/b.atlas" gives "a/", and a bare name
    // gives an empty string.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

std::unique_ptr<Atlas> EngineSkeletonLoader::loadAtlas(const std::string& atlasFile,
                                                       std::string* error) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string text = files->getStringFromFile(atlasFile);
    // Empty text stands for both a missing and an empty file, hence the wording of the error.
    if (text.empty()) {
        if (error) *error = "atlas file missing or empty: " + atlasFile;
        return nullptr;
    }
    // Page pictures sit beside the atlas.
    std::string directory = directoryOf(files->fullPathForFilename(atlasFile));
    return Atlas::createFromText(text, directory, &EngineTextureLoader::shared(), error);
}

std::unique_ptr<SkeletonData> EngineSkeletonLoader::loadSkeleton(const std::string& skeletonFile,
                                                                 const Atlas& atlas, float scale,
                                                                 std::string* error) {
    std::string json = engine::FileUtils::getInstance()->getStringFromFile(skeletonFile);
    if (json.empty()) {
        if (error) *error = "skeleton file missing or empty: " + skeletonFile;
        return nullptr;
    }
    SkeletonJson reader(atlas);
    reader.setScale(scale);
    auto data = reader.readSkeletonData(json);
    // The file name is put in front because the reader sees only the text.
    if (!data && error) *error = skeletonFile + ": " + reader.getError();
    return data;
}

}  // namespace spine
