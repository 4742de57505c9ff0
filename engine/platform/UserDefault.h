#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/FileLock.h"

namespace engine {

// The player's stored settings: typed values by key, kept in memory and written by `flush`.
// The file ("UserDefault.xml" in the writable folder) is an XML property list dict, replaced
// durably on each flush, which keeps the contents it replaces as "UserDefault.xml.last-good".
// A damaged file is set aside as "UserDefault.xml.damaged" and the last good copy is read
// instead (defaults when there is none), with one log line. "UserDefault.xml.lock" is locked
// while an instance lives: a second game process reads the settings but never writes them. Main
// thread only.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";
    static constexpr const char* kLastGoodSuffix = ".last-good";
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr const char* kLockSuffix = ".lock";

    static UserDefault* getInstance();
    // Drops the instance, losing what was not flushed; the next getInstance reads the file.
    static void destroyInstance();
    // Settings file used from now on ("" = the writable folder's); the instance reloads.
    static void setFilePath(const std::string& path);

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes every value; false (with a log line) when the file could not be replaced, and false
    // without one when another process holds the settings (said once, at start).
    bool flush();
    bool isReadOnly() const { return _readOnly; }
    // Reads the file again, dropping what was not flushed.
    void reload();
    // Replaces every value with those in a settings file's bytes; a damaged file gives none,
    // with a log line naming `source`. False when damaged.
    bool loadFromData(const char* bytes, std::size_t size, const std::string& source);
    const std::string& getFilePath() const { return _filePath; }

    // The settings in a file's bytes; nothing when they are damaged, with `error` saying why.
    static std::optional<ValueMap> parse(const char* bytes, std::size_t size, std::string& error);

private:
    explicit UserDefault(std::string filePath);
    const Value* find(const std::string& key) const;
    void lockSettings();
    // The values of a settings file; nothing when it is missing or damaged (`error` says why).
    static std::optional<ValueMap> readFile(const std::string& path, std::string& error);
    void setDamagedFileAside(const std::string& error);
    void removeStaleTemporaries() const;

    std::string _filePath;
    ValueMap _values;
    FileLock _lock;
    bool _readOnly = false;
    // Only a file that read well may become the last good copy.
    bool _fileIsGood = false;
};

}  // namespace engine
