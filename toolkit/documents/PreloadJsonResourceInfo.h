#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "toolkit/skeleton/QelSkeletonDataLoader.h"

// One pre-load request: a document, or a skeleton with its atlas.
struct PreloadInfo {
    using Callback = std::function<void(const std::string& file, void* userData)>;

    std::string file;
    // Empty for a document.
    std::string atlasFile;
    void* userData = nullptr;
    Callback callback;
};

// What one request needs before its scene can be built: pictures, skeletons, nested documents.
struct PreloadJsonResourceInfo {
    PreloadInfo request;
    std::set<std::string> images;
    std::map<std::string, std::string> skeletons;
    std::set<std::string> nestedDocuments;
    bool skeletonsLoaded = false;

    // Atlases made on the main thread once the pages are cached, read on a worker.
    struct SkeletonLoad {
        std::string skeletonFile;
        std::string atlasFile;
        QelSkeletonDataLoader::AtlasPart atlas;
        QelSkeletonDataLoader::SkeletonPart skeleton;
    };
    std::vector<SkeletonLoad> skeletonLoads;
    // The batch's textures, held until the request completes so that a purge meanwhile
    // (a scene change) does not drop them (main thread only).
    std::vector<engine::RefPtr<engine::Texture2D>> heldTextures;

    // Only pictures that exist are kept.
    void addImage(const std::string& file);
};
