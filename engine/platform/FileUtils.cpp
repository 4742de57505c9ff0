/*
 * Resolves resource names to full paths, reads files through an exchangeable reader and writes
 * straight to disk. Reads go from `fullPathForFilename` through `findFile` to the reader, and the
 * string and property list getters build on `getDataFromFile`. One non-recursive mutex guards the
 * root, search paths, cache, reader and writable folder. `resolveSearchPath` and
 * `clearCacheLocked` expect it to be held, while `findFile` and the public getters of that state
 * take it themselves and must not be called under it.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/base/AppIdentity.h"
#include "engine/base/Log.h"
#include "engine/platform/DiskFileReader.h"
#include "engine/platform/PlistParser.h"
#include "engine/platform/PlistWriter.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "FileUtils";

std::unique_ptr<FileUtils> g_instance;
std::mutex g_instanceMutex;

// An empty path stays empty; turning it into "/" would make an unset root mean the top of the file
// system.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The name with "." and ".." folded away, or "" when it would climb above its root.
std::string confinedRelativeName(const std::string& name) {
    // Works on the text alone, without touching the disk. "ui/../a.png" becomes "a.png";
    // "ui/../../a.png" becomes "../a.png" and is refused; "ui/.." becomes ".", which names no file
    // and also gives "". Callers deal with absolute paths beforehand.
    const fs::path normal = fs::path(name).lexically_normal();
    if (normal.empty() || *normal.begin() == "..") return {};
    const std::string text = normal.generic_string();
    return text == "." ? std::string() : text;
}

bool isRegularFile(const std::string& path) {
    // The error_code overload makes a missing or unreadable path a plain false instead of an
    // exception.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    const std::string home = environment("HOME");
    if (!home.empty()) return home;
    // Saved progress under /tmp may vanish at the next boot: the player should be told once.
    static bool told = false;
    if (!std::exchange(told, true)) {
        logWarning(kTag, "HOME is not set; settings and saves go below /tmp and may not last");
    }
    return "/tmp";
}

// XDG base folders must be absolute; a relative value is ignored, as the standard says.
std::string defaultWritablePath() {
    // Each branch returns a path ending in "/", so callers can append a file name directly.
    const std::string overridePath = AppIdentity::environment("WRITABLE_PATH");
    if (!overridePath.empty()) return withTrailingSlash(overridePath);
    const std::string appFolder = withTrailingSlash(AppIdentity::folderName());
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return withTrailingSlash(xdg) + appFolder;
    return withTrailingSlash(homeFolder()) + ".local/share/" + appFolder;
}

bool writeBytes(const void* bytes, std::size_t size, const std::string& fullPath) {
    std::FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) {
        logError(kTag, "cannot create %s", fullPath.c_str());
        return false;
    }
    // The file is closed even after a short write. `fclose` flushes the buffer, so a full disk may
    // show up only there, and both results count. Zero bytes is a success and leaves an empty
    // file.
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) logError(kTag, "cannot write %s", fullPath.c_str());
    return written && closed;
}

}  // namespace

// The lock makes first use from several threads create one instance. The raw pointer is valid only
// until `destroyInstance`, so no thread may still be using it then.
FileUtils* FileUtils::getInstance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) g_instance.reset(new FileUtils());
    return g_instance.get();
}

void FileUtils::destroyInstance() {
    std::lock_guard lock(g_instanceMutex);
    g_instance.reset();
}

// The single "" entry equals the still empty `_defaultRoot`. `setDefaultResourceRootPath` finds
// the root's entry by that value, so the two must start out equal.
FileUtils::FileUtils() : _searchPaths{""}, _reader(std::make_shared<DiskFileReader>()) {}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard lock(_mutex);
    // Copied before it is overwritten, because the list entry is found by its old value. With
    // paths {"mods/", ""} and an empty root, setting "res" gives {"mods/", "res/"}; "mods/" keeps
    // the form it was resolved to earlier.
    const std::string oldRoot = _defaultRoot;
    _defaultRoot = withTrailingSlash(path);
    // Keep the root searched last: it replaces the old root's entry.
    std::replace(_searchPaths.begin(), _searchPaths.end(), oldRoot, _defaultRoot);
    clearCacheLocked();
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard lock(_mutex);
    return _defaultRoot;
}

// Reads `_defaultRoot` without locking, so the caller must hold `_mutex`. With root "res/", "hd"
// gives "res/hd/", "/opt/hd" gives "/opt/hd/" and "" gives the root itself.
std::string FileUtils::resolveSearchPath(const std::string& path) const {
    if (isAbsolutePath(path)) return withTrailingSlash(path);
    return withTrailingSlash(_defaultRoot + path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(_mutex);
    _searchPaths.clear();
    for (const std::string& path : paths) {
        const std::string resolved = resolveSearchPath(path);
        // Compared after resolving, so "hd" and "hd/" count as one path; the first occurrence sets
        // its priority.
        if (std::find(_searchPaths.begin(), _searchPaths.end(), resolved) == _searchPaths.end()) {
            _searchPaths.push_back(resolved);
        }
    }
    // A caller that lists the root itself, as "", keeps it at the chosen place; otherwise it is
    // appended.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), _defaultRoot) == _searchPaths.end()) {
        _searchPaths.push_back(_defaultRoot);
    }
    clearCacheLocked();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(_mutex);
    const std::string resolved = resolveSearchPath(path);
    // Erasing first moves a path that is already listed instead of listing it twice.
    std::erase(_searchPaths, resolved);
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), resolved);
    clearCacheLocked();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(_mutex);
    return _searchPaths;
}

// Call with `_mutex` held after any change to the search paths: a cached hit could otherwise point
// to a file that a different folder should now provide.
void FileUtils::clearCacheLocked() const {
    _fullPathCache.clear();
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// Returns an absolute path without checking that it exists, and a cached path without looking at
// the disk again. Callers that need the file to be there now must test it, as `isFileExist` does.
std::string FileUtils::findFile(const std::string& filename) const {
    if (isAbsolutePath(filename)) return filename;
    const std::string name = confinedRelativeName(filename);
    if (name.empty()) return {};
    std::lock_guard lock(_mutex);
    // The key is the folded name, so "ui/../a.png" and "a.png" share an entry. Only hits are
    // stored, so a file that appears after a failed lookup is still found.
    if (auto cached = _fullPathCache.find(name); cached != _fullPathCache.end()) {
        return cached->second;
    }
    for (const std::string& searchPath : _searchPaths) {
        std::string candidate = searchPath + name;
        if (isRegularFile(candidate)) {
            _fullPathCache.emplace(name, candidate);
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        logError(kTag, "empty file name");
        return {};
    }
    // `findFile` returns "" both for a refused name and for a missing file; checking here first
    // gives each its own message.
    if (!isAbsolutePath(filename) && confinedRelativeName(filename).empty()) {
        logError(kTag, "refused %s: it leaves the resource folders", filename.c_str());
        return {};
    }
    std::string fullPath = findFile(filename);
    if (fullPath.empty()) logWarning(kTag, "%s not found on the search paths", filename.c_str());
    return fullPath;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    const std::string fullPath = findFile(filename);
    return !fullPath.empty() && isRegularFile(fullPath);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    if (isAbsolutePath(dirPath)) return isDirectory(dirPath);
    const std::string name = confinedRelativeName(dirPath);
    if (name.empty()) return false;
    // Works on a copy so that the folder checks run without the lock. These results are not
    // cached.
    const std::vector<std::string> searchPaths = getSearchPaths();
    return std::any_of(searchPaths.begin(), searchPaths.end(),
                       [&](const std::string& root) { return isDirectory(root + name); });
}

void FileUtils::setFileReader(std::shared_ptr<FileReader> reader) {
    std::lock_guard lock(_mutex);
    _reader = reader ? std::move(reader) : std::make_shared<DiskFileReader>();
}

// Returns shared ownership, so a reader replaced during another thread's read lives until that
// read ends.
std::shared_ptr<FileReader> FileUtils::getFileReader() const {
    std::lock_guard lock(_mutex);
    return _reader;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string fullPath = fullPathForFilename(filename);
    if (fullPath.empty()) return {};
    // The reader runs outside the lock so that slow reads on workers do not serialise.
    std::optional<Data> bytes = getFileReader()->read(fullPath);
    // An empty file also yields empty data, but without an error line; the returned value alone
    // cannot tell the two apart.
    if (!bytes) {
        logError(kTag, "cannot read %s", fullPath.c_str());
        return {};
    }
    return std::move(*bytes);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const Data bytes = getDataFromFile(filename);
    return std::string(bytes.begin(), bytes.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    const Data bytes = getDataFromFile(filename);
    // Either the read failed, which is already logged, or the file is empty; the parser is not run
    // in both cases.
    if (bytes.empty()) return {};
    return PlistParser::parseDictionary(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

ValueMap FileUtils::getValueMapFromData(const char* bytes, std::size_t size) const {
    return PlistParser::parseDictionary(bytes, size);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    const Data bytes = getDataFromFile(filename);
    if (bytes.empty()) return {};
    return PlistParser::parseArray(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    return writeStringToFile(PlistWriter::toXml(Value(map)), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector,
                                       const std::string& fullPath) const {
    return writeStringToFile(PlistWriter::toXml(Value(vector)), fullPath);
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        // The lock covers only the copy; working out the default and creating the folder happen
        // outside it.
        std::lock_guard lock(_mutex);
        path = _writablePath;
    }
    if (path.empty()) path = defaultWritablePath();
    // Runs on every call, so a folder deleted in the meantime is made again. A failure is logged
    // by `createDirectory`, and the path is returned all the same.
    createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(_mutex);
    // An empty path stays empty, which brings the default location back.
    _writablePath = withTrailingSlash(path);
}

// The path is used as given: writes do not consult the search paths or the installed reader.
bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeBytes(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code error;
    // `remove` gives false both on an error and when nothing was there; only the first sets
    // `error`, hence the two messages. It also removes an empty folder.
    if (!fs::remove(fullPath, error)) {
        logWarning(kTag, "cannot remove %s: %s", fullPath.c_str(),
                   error ? error.message().c_str() : "no such file");
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    std::error_code error;
    // The return value is ignored because it is false when the folder already exists; success is
    // judged by `error` and by whether a folder is there afterwards.
    fs::create_directories(dirPath, error);
    if (error || !isDirectory(dirPath)) {
        logError(kTag, "cannot create folder %s: %s", dirPath.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

std::vector<std::string> FileUtils::listFilesInDirectory(const std::string& dirPath) const {
    std::vector<std::string> entries;
    std::error_code error;
    for (fs::directory_iterator it(dirPath, error), end; !error && it != end; it.increment(error)) {
        std::string path = it->path().string();
        if (it->is_directory(error)) path += '/';
        entries.push_back(std::move(path));
    }
    if (error) logError(kTag, "cannot list %s: %s", dirPath.c_str(), error.message().c_str());
    // Folder iteration has no defined order, so sorting gives the same list on each run. Entries
    // gathered before an error are still returned.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string FileUtils::getFileExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    // The lambda takes unsigned char because `tolower` is undefined for negative values, which
    // bytes above 127 can be where char is signed. "A.PNG" gives ".png", "a.tar.gz" gives ".gz"
    // and ".hidden" gives "".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace engine
