/*
 * Builds and takes apart file names, and creates, lists, copies and deletes files. The name
 * helpers are plain string work on the positions of the last '/' and '.', while the folder helpers
 * go to the disk directly or through the engine's FileUtils. Listing has two sources, the file
 * system for device folders and the host for packaged ones; both deliver bare names, which
 * getFolderFiles then filters, orders and joins to the folder.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "platform/BridgeAction.h"
#include "platform/QelUtils.h"

namespace {

// Counts the closing zero, so an entry keeps at most 99 characters; snprintf cuts longer names.
constexpr size_t kFileListEntrySize = 100;

std::string padded(int number, int width) {
    return QelUtils::stringAddInt("", number, width);
}

// Names of the regular, visible files of a folder on disk, in directory order.
std::vector<std::string> listDeviceFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code passed in, a folder that can't be opened gives an empty range instead of
    // an exception, so the result is simply empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || entry.is_directory(error)) continue;
        names.push_back(name);
    }
    return names;
}

// Packaged folders are the host's to list: on a device they sit inside the package.
std::vector<std::string> listPackagedFolder(const std::string& folder, const std::string& suffix) {
    std::string answer =
        QelUtils::callaction_retstr(BridgeAction::kPackagedFolderFiles, folder + "|" + suffix);
    std::vector<std::string> names;
    size_t begin = 0;
    // Empty pieces are dropped: "a.png||b.png" gives two names. The last name has no bar behind it
    // and is picked up after the loop.
    for (size_t bar = answer.find('|'); bar != std::string::npos; bar = answer.find('|', begin)) {
        if (bar > begin) names.push_back(answer.substr(begin, bar - begin));
        begin = bar + 1;
    }
    if (begin < answer.size()) names.push_back(answer.substr(begin));
    return names;
}

}  // namespace

std::string QelUtils::createFileName(const std::string& prefix, int number, int width,
                                     const std::string& suffix) {
    return prefix + padded(number, width) + (suffix.empty() ? std::string(".png") : suffix);
}

std::string QelUtils::createFileNameSuffix(const std::string& prefix, int a, int b, int width) {
    return prefix + padded(a, width) + "-" + padded(b, width) + ".png";
}

// The caller owns the list and must free it through deleteFileList with the same count, since the
// array doesn't carry its length. A count of zero or less gives null, which deleteFileList
// accepts.
char** QelUtils::createFileList(const std::string& prefix, int count, int start, int width) {
    if (count <= 0) return nullptr;
    char** list = new char*[static_cast<size_t>(count)];
    for (int i = 0; i < count; ++i) {
        list[i] = new char[kFileListEntrySize];
        std::snprintf(list[i], kFileListEntrySize, "%s",
                      createFileName(prefix, start + i, width).c_str());
    }
    return list;
}

void QelUtils::deleteFileList(char** list, int count) {
    if (!list) return;
    for (int i = 0; i < count; ++i) delete[] list[i];
    delete[] list;
}

bool QelUtils::fileExists(const std::string& path) {
    return engine::FileUtils::getInstance()->isFileExist(path);
}

std::string QelUtils::getWritableFolderPath(const std::string& sub) {
    std::string path = engine::FileUtils::getInstance()->getWritablePath();
    if (sub.empty()) return path;
    // Each level is made on its own so every new folder gets mode 0755.
    std::string level = path;
    std::vector<std::string> parts;
    split(sub, "/", parts);
    for (const std::string& part : parts) {
        // split yields an empty first part when sub starts with a slash.
        if (part.empty()) continue;
        level += part + "/";
        ::mkdir(level.c_str(), 0755);
    }
    return path + sub + "/";
}

std::string QelUtils::getCachesFolderPath(const std::string& sub) {
    return getWritableFolderPath(sub);
}

bool QelUtils::deleteFile(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

// An existing target is overwritten. Failures come back as false, because the overload with an
// error code reports them there.
bool QelUtils::copyFile(const std::string& from, const std::string& to) {
    std::error_code error;
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                      error);
}

// Cuts from the last marker up to the last dot, so the text behind the marker goes too:
// "a/hero_n12.png" with marker "_n" becomes "a/hero.png". The path comes back unchanged if the
// marker is empty, absent, in the folder part or behind the dot.
std::string QelUtils::removeFileSuffix(const std::string& path, const std::string& marker) {
    size_t slash = path.rfind('/');
    size_t nameBegin = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    size_t at = marker.empty() ? std::string::npos : path.rfind(marker);
    if (dot == std::string::npos || at == std::string::npos || at < nameBegin || at > dot) {
        return path;
    }
    return path.substr(0, at) + path.substr(dot);
}

// An earlier suffix with the same marker is removed first, so suffixes replace each other:
// "hero_n12.png" with "_n" and "7" becomes "hero_n7.png", not "hero_n12_n7.png".
std::string QelUtils::addFileSuffix(const std::string& path, const std::string& marker,
                                    const std::string& text) {
    std::string base = removeFileSuffix(path, marker);
    size_t dot = base.rfind('.');
    if (dot == std::string::npos) return base + marker + text;
    return base.substr(0, dot) + marker + text + base.substr(dot);
}

std::string QelUtils::addFileSuffix(const std::string& path, const std::string& marker,
                                    int number) {
    return addFileSuffix(path, marker, std::to_string(number));
}

std::string QelUtils::getFilePath(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string QelUtils::getFileName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the number a file name starts with: "img/12.png" gives 12 and "img/7_b.png" gives 7. A
// name that doesn't start with a number gives 0, while -1 means that the slash or the dot behind
// it is absent.
int QelUtils::getFileNameNo(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return -1;
    return std::atoi(path.substr(slash + 1, dot - slash - 1).c_str());
}

// Appends to out without clearing it. Pass the folder without a closing slash, as one is added
// before each name. Order 1 sorts by name, order 2 reverses the order in which the source
// delivered the names, and other values keep that order.
void QelUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& out,
                              const std::string& suffix, int order) {
    bool onDevice = startWith(folder, "/data/data/") ||
                    startWith(folder, engine::FileUtils::getInstance()->getWritablePath());
    std::vector<std::string> names =
        onDevice ? listDeviceFolder(folder) : listPackagedFolder(folder, suffix);
    std::erase_if(names, [&](const std::string& name) { return !endWith(name, suffix); });
    if (order == 1) std::sort(names.begin(), names.end());
    if (order == 2) std::reverse(names.begin(), names.end());
    for (const std::string& name : names) out.push_back(folder + "/" + name);
}
