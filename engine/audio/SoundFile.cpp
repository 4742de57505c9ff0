/*
 * Resolves a sound path and reads its bytes, logging a failure once per path. The set of paths
 * already warned about is shared by all callers until forgetSoundFileWarnings() empties it.
 */
#include "engine/audio/SoundFile.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::set<std::string>& warnedFiles() {
    static std::set<std::string> files;
    return files;
}

const char* causeOfNoBytes(const std::string& fullPath) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable file without throwing.
    std::uintmax_t size = std::filesystem::file_size(fullPath, error);
    if (!error && size == 0) return "is empty";
    return "cannot be read";
}

}  // namespace

std::optional<std::vector<uint8_t>> readSoundFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    // Asked quietly first: the file reader would warn again on every retry.
    std::string fullPath = files->isFileExist(path) ? files->fullPathForFilename(path) : "";
    if (fullPath.empty()) {
        warnSoundFileOnce(path, "not found");
        return std::nullopt;
    }
    Data bytes = files->getDataFromFile(fullPath);
    if (bytes.empty()) {
        warnSoundFileOnce(path, causeOfNoBytes(fullPath));
        return std::nullopt;
    }
    return bytes;
}

void warnSoundFileOnce(const std::string& path, const char* cause) {
    // Only the path is the key, so a different cause for the same file stays unlogged too.
    if (!warnedFiles().insert(path).second) return;
    logWarning("Audio", "sound file %s: %s", cause, path.c_str());
}

void forgetSoundFileWarnings() {
    warnedFiles().clear();
}

}  // namespace engine
