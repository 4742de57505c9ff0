/*
 * Builds a QelSkeletonData in three steps: load the atlas, read the skeleton file against it, then
 * wrap both. load runs them in a row, while QelSkeletonAsyncLoader calls them separately so that
 * the middle step can run on a worker. The atlas and its loader travel together in one AtlasPart
 * until the finished object takes them over.
 */
#include "toolkit/skeleton/QelSkeletonDataLoader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "spine/SkeletonJson.h"
#include "spine/engine/EngineSkeletonLoader.h"
#include "toolkit/skeleton/QelSkeletonData.h"

namespace {

// Load failures are warnings, not debug lines: a character that cannot show is worth
// seeing in every build.
void logLoadFailure(const std::string& message) {
    engine::logWarning("QelUtils", "%s: %s", "addSkeletonData", message.c_str());
}

std::string describe(const char* what, const std::string& skeletonFile,
                     const std::string& atlasFile) {
    return std::string(what) + ": " + skeletonFile + ", " + atlasFile;
}

}  // namespace

bool QelSkeletonDataLoader::loadAtlas(const std::string& skeletonFile, const std::string& atlasFile,
                                      AtlasPart& part) {
    std::string error;
    part.atlas = spine::EngineSkeletonLoader::loadAtlas(atlasFile, &error);
    if (!part.atlas) {
        logLoadFailure(describe("create spine atlas failed", skeletonFile, atlasFile));
        return false;
    }
    // The loader is built on this atlas, so the atlas has to be in place first and must be kept
    // with it.
    part.loader = std::make_unique<spine::AtlasAttachmentLoader>(*part.atlas);
    return true;
}

QelSkeletonDataLoader::SkeletonPart QelSkeletonDataLoader::readSkeleton(
    const std::string& skeletonFile, spine::AtlasAttachmentLoader& loader) {
    SkeletonPart part;
    std::string json = engine::FileUtils::getInstance()->getStringFromFile(skeletonFile);
    if (json.empty()) {
        // Failures are carried in the part and not logged here, which leaves the logging to
        // finish.
        part.error = "skeleton file missing or empty";
        return part;
    }
    spine::SkeletonJson reader(loader);
    part.data = reader.readSkeletonData(json);
    part.error = reader.getError();
    return part;
}

QelSkeletonData* QelSkeletonDataLoader::finish(const std::string& skeletonFile,
                                               const std::string& atlasFile, AtlasPart atlas,
                                               SkeletonPart skeleton) {
    // An error text alone does not fail the load; only missing data does. With both, two warnings
    // are logged.
    if (!skeleton.error.empty()) {
        logLoadFailure("create spine read skeleton data file error: " + skeleton.error + ", " +
                       skeletonFile + ", " + atlasFile);
    }
    if (!skeleton.data) {
        logLoadFailure(describe("create spine data failed", skeletonFile, atlasFile));
        // The atlas and loader were passed by value, so returning here frees them.
        return nullptr;
    }
    return new QelSkeletonData(std::move(skeleton.data), std::move(atlas.atlas),
                               std::move(atlas.loader));
}

QelSkeletonData* QelSkeletonDataLoader::load(const std::string& skeletonFile,
                                             const std::string& atlasFile) {
    AtlasPart atlas;
    if (!loadAtlas(skeletonFile, atlasFile, atlas)) return nullptr;
    // The loader must stay in atlas until the read is over; only then are both parts moved into
    // finish.
    SkeletonPart skeleton = readSkeleton(skeletonFile, *atlas.loader);
    return finish(skeletonFile, atlasFile, std::move(atlas), std::move(skeleton));
}
