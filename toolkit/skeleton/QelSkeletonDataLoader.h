#pragma once

#include <memory>
#include <string>

#include "spine/Atlas.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/SkeletonData.h"

class QelSkeletonData;

// The three steps of loading a skeleton, split by thread: the atlas makes textures (main
// thread), reading the skeleton touches only files and the atlas regions (any thread),
// finishing logs and wraps the result (main thread).
class QelSkeletonDataLoader {
public:
    struct AtlasPart {
        std::unique_ptr<spine::Atlas> atlas;
        std::unique_ptr<spine::AtlasAttachmentLoader> loader;
    };
    struct SkeletonPart {
        std::unique_ptr<spine::SkeletonData> data;
        std::string error;
    };

    // False (with a log line) when the atlas cannot be read.
    static bool loadAtlas(const std::string& skeletonFile, const std::string& atlasFile,
                          AtlasPart& part);
    // Logs nothing, so it may run on a worker.
    static SkeletonPart readSkeleton(const std::string& skeletonFile,
                                     spine::AtlasAttachmentLoader& loader);
    // Null (with log lines) when the skeleton was not read; reference count 1 otherwise.
    static QelSkeletonData* finish(const std::string& skeletonFile, const std::string& atlasFile,
                                   AtlasPart atlas, SkeletonPart skeleton);
    // All three steps on this thread.
    static QelSkeletonData* load(const std::string& skeletonFile, const std::string& atlasFile);
};
