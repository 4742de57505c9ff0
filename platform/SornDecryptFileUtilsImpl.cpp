/*
 * Puts a decrypting step behind the engine's disk reader and installs itself as the engine's file
 * reader. Enabling builds a ResourceScrambler from the key; each read then fetches the bytes,
 * unscrambles them if they carry the trailer and checks text files for damage. The scrambler
 * pointer is the only state shared between threads, and it is read and replaced under the mutex.
 */
#include "platform/SornDecryptFileUtilsImpl.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/ResourceScrambler.h"
#include "platform/Utf8Validity.h"

namespace {

constexpr const char* kTag = "SornDecryptFileUtils";

// Case matters: "a.json" is a text file, "a.JSON" is not and skips the UTF-8 check.
bool isTextFile(const std::string& path) {
    for (const char* suffix : {".xml", ".json", ".plist", ".txt", ".csv"}) {
        if (path.ends_with(suffix)) return true;
    }
    return false;
}

}  // namespace

SornDecryptFileUtilsImpl::SornDecryptFileUtilsImpl() = default;
SornDecryptFileUtilsImpl::~SornDecryptFileUtilsImpl() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->getFileReader().get() == this) files->setFileReader(nullptr);
}

void SornDecryptFileUtilsImpl::setDecryptEnabled(bool enabled, const std::string& key) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!enabled) {
        {
            // The inner scope releases the mutex before the engine is called, so no engine code
            // runs while it is held.
            std::lock_guard lock(_mutex);
            _scrambler.reset();
        }
        // Only take out what we put in: another reader may have been installed since.
        if (files->getFileReader().get() == this) files->setFileReader(nullptr);
        return;
    }
    if (key.empty()) {
        engine::logError(kTag, "an empty key cannot unscramble anything; reader not installed");
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // A fresh object replaces the old one instead of changing it, so a read already under way
        // finishes with the table it started with.
        _scrambler = std::make_shared<const ResourceScrambler>(key);
    }
    // Not owned by the engine: the instance outlives every read, and takes itself out first.
    files->setFileReader(std::shared_ptr<engine::FileReader>(this, [](engine::FileReader*) {}));
}

bool SornDecryptFileUtilsImpl::isDecryptEnabled() const {
    return scrambler() != nullptr;
}

void SornDecryptFileUtilsImpl::decryptData(engine::Data& data) const {
    const std::shared_ptr<const ResourceScrambler> current = scrambler();
    if (!current) return;
    // Without a trailer unscramble returns the old size and the resize changes nothing.
    data.resize(current->unscramble(data.data(), data.size()));
}

std::optional<engine::Data> SornDecryptFileUtilsImpl::getDataFromFile(const std::string& fullPath) {
    std::optional<engine::Data> bytes = DiskFileReader::read(fullPath);
    if (!bytes) return bytes;
    // Asked before decryptData, which drops the trailer and with it the only sign that the file
    // was scrambled.
    const bool scrambled = ResourceScrambler::hasTrailer(bytes->data(), bytes->size());
    decryptData(*bytes);
    // A wrong key or a damaged file unscrambles to noise that a parser may still half accept.
    if (scrambled && isDecryptEnabled() && isTextFile(fullPath) &&
        !isValidUtf8(bytes->data(), bytes->size())) {
        engine::logError(kTag, "%s is damaged: not UTF-8 text after unscrambling; not used",
                         fullPath.c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<engine::Data> SornDecryptFileUtilsImpl::read(const std::string& fullPath) {
    return getDataFromFile(fullPath);
}

// Returns a copy of the pointer, so the caller keeps the scrambler alive without holding the lock.
std::shared_ptr<const ResourceScrambler> SornDecryptFileUtilsImpl::scrambler() const {
    std::lock_guard lock(_mutex);
    return _scrambler;
}
