#pragma once

#include <memory>
#include <string>

namespace spine {

class Atlas;
class SkeletonData;

// Reads atlases and skeletons through the engine's files (search paths, the replaceable
// reader that decrypts scrambled files), with page textures from the engine. Atlas loading
// touches the texture cache and texture reference counts, so it belongs on the main thread;
// skeleton reading over a loaded atlas may run anywhere.
class EngineSkeletonLoader {
public:
    // Null with an error text when the file is missing, empty or malformed.
    static std::unique_ptr<Atlas> loadAtlas(const std::string& atlasFile, std::string* error);
    // `atlas` must outlive the data.
    static std::unique_ptr<SkeletonData> loadSkeleton(const std::string& skeletonFile,
                                                      const Atlas& atlas, float scale,
                                                      std::string* error);
};

}  // namespace spine
