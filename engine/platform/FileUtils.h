#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/Data.h"
#include "engine/platform/FileReader.h"

namespace engine {

// Finds resources along the search paths, reads whole files through the installed
// FileReader, and owns the writable folder. Thread-safe: texture and document loaders call
// it from worker threads.
//
// Relative names resolve against the search paths in order; a relative search path is taken
// under the default resource root, and the root itself is always searched last. Names whose
// ".." segments would climb out of a search path are refused: resource names come from
// documents and tables. Absolute paths pass through unchanged.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance; the next getInstance starts from defaults (tests use this).
    static void destroyInstance();

    // Set the root before any relative search path: those are resolved when they are added.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // The full path of the first match, or "" with a log line.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    static bool isAbsolutePath(const std::string& path);

    // nullptr puts the disk reader back.
    void setFileReader(std::shared_ptr<FileReader> reader);
    std::shared_ptr<FileReader> getFileReader() const;
    // Whole-file reads; empty on failure, with a log line.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // XML property lists; empty on failure, with a log line.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* bytes, std::size_t size) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;

    // The per-user data folder, created on demand, ending in "/". In order: the folder set
    // here, $<prefix>WRITABLE_PATH, $XDG_DATA_HOME/<folder>/, ~/.local/share/<folder>/, with
    // the prefix and folder name of `AppIdentity`.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    // Creates the folder and any missing parents.
    bool createDirectory(const std::string& dirPath) const;
    // Full paths of the folder's entries, sorted; folders end with "/".
    std::vector<std::string> listFilesInDirectory(const std::string& dirPath) const;
    // The lower-case extension with its dot (".png"), or "".
    static std::string getFileExtension(const std::string& path);

private:
    FileUtils();

    std::string resolveSearchPath(const std::string& path) const;
    std::string findFile(const std::string& filename) const;
    void clearCacheLocked() const;

    mutable std::mutex _mutex;
    std::string _defaultRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    std::shared_ptr<FileReader> _reader;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
