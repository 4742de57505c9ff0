/*
 * Holds the settings in memory as one map: getters and setters touch only that map, and a flush
 * writes it out whole. The lock has to be tried before the file is read, because a read-only
 * instance must neither remove temporaries nor rename a damaged file. Loading falls back in steps,
 * from the settings file to its last good copy to an empty map, where each getter answers its
 * caller's default. A flag remembers whether the file on disk is sound, and so whether the next
 * flush may keep it as the last good copy.
 */
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/DiskFileReader.h"
#include "engine/platform/DurableFileWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistParser.h"
#include "engine/platform/PlistWriter.h"

namespace engine {

namespace {

constexpr const char* kTag = "UserDefault";

std::unique_ptr<UserDefault> g_instance;
// Outlives the instance: destroyInstance leaves it set, so the next getInstance opens the same
// file.
std::string g_filePathOverride;

std::string settingsFilePath() {
    if (!g_filePathOverride.empty()) return g_filePathOverride;
    return FileUtils::getInstance()->getWritablePath() + UserDefault::kFileName;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_instance) g_instance.reset(new UserDefault(settingsFilePath()));
    return g_instance.get();
}

void UserDefault::destroyInstance() {
    g_instance.reset();
}

void UserDefault::setFilePath(const std::string& path) {
    g_filePathOverride = path;
    if (g_instance) {
        // Asks settingsFilePath again instead of taking `path`, since an empty path means the
        // writable folder's file. Lock and reload then follow in the constructor's order.
        g_instance->_filePath = settingsFilePath();
        g_instance->lockSettings();
        g_instance->reload();
    }
}

UserDefault::UserDefault(std::string filePath) : _filePath(std::move(filePath)) {
    lockSettings();
    reload();
}

void UserDefault::lockSettings() {
    // Only a lock held by another process makes the instance read-only. Any other failure to lock
    // leaves it writable, which is why removeStaleTemporaries checks for itself that the lock is
    // held.
    _readOnly = _lock.acquire(_filePath + kLockSuffix) == FileLock::Result::TakenByAnother;
    if (_readOnly) {
        logWarning(kTag, "another game process uses the settings %s; this one only reads them",
                   _filePath.c_str());
    }
}

std::optional<ValueMap> UserDefault::parse(const char* bytes, std::size_t size,
                                           std::string& error) {
    std::optional<Value> root = PlistParser::parse(bytes, size, error);
    if (!root) return std::nullopt;
    // A well-formed list with another root, such as an array, counts as damaged too.
    if (root->getType() != Value::Type::Map) {
        error = "the settings are not a dict";
        return std::nullopt;
    }
    return std::move(root->asValueMap());
}

std::optional<ValueMap> UserDefault::readFile(const std::string& path, std::string& error) {
    std::error_code missing;
    // A missing file returns with `error` untouched. Callers pass an empty string and tell a first
    // start (still empty) from damage (filled in) by it. The error_code overload answers false
    // instead of throwing when the check itself fails.
    if (!std::filesystem::exists(path, missing)) return std::nullopt;
    // Read straight from the disk: the settings are ours, never scrambled resources.
    std::optional<Data> bytes = DiskFileReader().read(path);
    if (!bytes) {
        error = "cannot be read";
        return std::nullopt;
    }
    return parse(reinterpret_cast<const char*>(bytes->data()), bytes->size(), error);
}

void UserDefault::reload() {
    _values.clear();
    // Stays false when the values come from the last good copy, so the next flush does not replace
    // that copy with a bad file.
    _fileIsGood = false;
    if (!_readOnly) removeStaleTemporaries();
    std::string error;
    if (std::optional<ValueMap> values = readFile(_filePath, error)) {
        _values = std::move(*values);
        _fileIsGood = true;
        return;
    }
    // No error means no file: the map stays empty and nothing is logged.
    if (!error.empty()) setDamagedFileAside(error);
}

void UserDefault::setDamagedFileAside(const std::string& error) {
    // The damaged file stays for a look, and must not become the last good copy.
    const std::string damaged = _filePath + kDamagedSuffix;
    std::error_code moved;
    // Renaming replaces an earlier damaged file, so only the latest is kept. `moved` is set when
    // the rename fails, and the log then says the file was left in place.
    if (!_readOnly) std::filesystem::rename(_filePath, damaged, moved);
    const std::string kept =
        _readOnly || moved ? std::string("left in place") : "kept as " + damaged;
    const std::string lastGood = _filePath + kLastGoodSuffix;
    std::string lastGoodError;
    // A missing copy and a damaged one end the same way, with the map left empty by reload;
    // `lastGoodError` is not logged.
    if (std::optional<ValueMap> values = readFile(lastGood, lastGoodError)) {
        _values = std::move(*values);
        logError(kTag, "settings file %s is damaged (%s), %s; read the last good copy %s",
                 _filePath.c_str(), error.c_str(), kept.c_str(), lastGood.c_str());
        return;
    }
    logError(kTag, "settings file %s is damaged (%s), %s; no good copy: starting from defaults",
             _filePath.c_str(), error.c_str(), kept.c_str());
}

void UserDefault::removeStaleTemporaries() const {
    // A flush killed half-way leaves its temporary file; nobody else writes these while we hold
    // the lock.
    if (!_lock.isHeld()) return;
    const std::filesystem::path file(_filePath);
    const std::string prefix = DurableFileWriter::temporaryPrefixFor(file.filename().string());
    std::error_code error;
    // If the folder cannot be opened, the iterator equals the end and the loop does nothing.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// Changes only the map, not the file or `_fileIsGood`; a later flush writes these values to
// `_filePath`.
bool UserDefault::loadFromData(const char* bytes, std::size_t size, const std::string& source) {
    std::string error;
    std::optional<ValueMap> values = parse(bytes, size, error);
    if (!values) {
        logError(kTag, "settings file %s is damaged (%s); starting from defaults", source.c_str(),
                 error.c_str());
        _values.clear();
        return false;
    }
    _values = std::move(*values);
    return true;
}

// The pointer leads into `_values`, so use it before the map changes again.
const Value* UserDefault::find(const std::string& key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* value = find(key);
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = find(key);
    if (!value) return defaultValue;
    const Value::Type type = value->getType();
    if (type != Value::Type::Float && type != Value::Type::Double) return value->asInt();
    // A hand-edited file may hold any real here; converting one out of range is undefined.
    const double number = value->asDouble();
    // NaN must go first: clamp compares with it, finds neither bound exceeded and returns NaN,
    // which has no int value.
    if (std::isnan(number)) return defaultValue;
    // A double holds both int limits exactly. 3e9 becomes 2147483647, and 2.9 is cut to 2.
    return static_cast<int>(std::clamp(number, double(INT_MIN), double(INT_MAX)));
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

// Like the other setters, replaces the value under the key whatever its type was, and reaches the
// disk only with flush.
void UserDefault::setBoolForKey(const std::string& key, bool value) {
    _values[key] = Value(value);
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    _values[key] = Value(value);
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    _values[key] = Value(value);
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    _values[key] = Value(value);
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    _values[key] = Value(value);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    _values.erase(key);
}

bool UserDefault::flush() {
    if (_readOnly) return false;
    const std::string xml = PlistWriter::toXml(Value(_values));
    // A first flush with no file yet names no last good copy; the second one does, because the
    // first left a sound file.
    const std::string lastGood = _fileIsGood ? _filePath + kLastGoodSuffix : std::string();
    if (!DurableFileWriter::write(_filePath, xml.data(), xml.size(), lastGood)) {
        logError(kTag, "settings not saved to %s", _filePath.c_str());
        // The values and `_fileIsGood` stay as they were, so a later flush can try again.
        return false;
    }
    _fileIsGood = true;
    return true;
}

}  // namespace engine
