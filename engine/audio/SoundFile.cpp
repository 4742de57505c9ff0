#include "engine/audio/SoundFile.h"

#include "engine/platform/FileUtils.h"

namespace engine {

std::optional<std::vector<uint8_t>> readSoundFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) return std::nullopt;
    Data bytes = files->getDataFromFile(fullPath);
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace engine
