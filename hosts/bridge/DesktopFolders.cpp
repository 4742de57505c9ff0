/*
 * Works out where pictures, albums and temporary files go and creates the last two on demand. The
 * pictures folder comes from the desktop's own setting, then from HOME, then from the game's
 * writable folder. An album is a direct child of whatever pictures folder the caller passes in.
 * Failures while creating a folder are logged and answered with "", which callers must test before
 * they append a file name.
 */
#include "hosts/bridge/DesktopFolders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "hosts/bridge/ChildProcess.h"

namespace {

constexpr const char* kTag = "DesktopFolders";

// Without trailing separators, as xdg-user-dir's answers are compared with it.
std::string homeFolder() {
    const char* variable = std::getenv("HOME");
    std::string home = variable ? variable : "";
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home;
}

// Refusing separators and the two dot names keeps an album from reaching outside the pictures
// folder.
bool isPlainFolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::string DesktopFolders::picturesFolder() {
    const std::string home = homeFolder();
    // This waits for the program to end; a missing or failing one gives no answer and leads to the
    // fallbacks.
    std::optional<std::string> answer = ChildProcess::captureOutput({"xdg-user-dir", "PICTURES"});
    if (answer) {
        // The output ends in a newline, which would otherwise become part of the path and spoil
        // the comparison with the home folder.
        while (!answer->empty() && (answer->back() == '\n' || answer->back() == '/')) {
            answer->pop_back();
        }
        // xdg-user-dir answers the home folder itself when no pictures folder is set.
        if (!answer->empty() && answer->front() == '/' && *answer != home) return *answer;
    }
    // Without a home the pictures stay with the game's own data.
    if (home.empty()) return engine::FileUtils::getInstance()->getWritablePath() + "Pictures";
    return home + "/Pictures";
}

std::string DesktopFolders::albumFolder(const std::string& picturesFolder,
                                        const std::string& album) {
    if (!isPlainFolderName(album)) {
        engine::logWarning(kTag, "album name \"%s\" refused", album.c_str());
        return "";
    }
    const std::string folder = picturesFolder + "/" + album;
    if (!engine::FileUtils::getInstance()->createDirectory(folder)) {
        engine::logError(kTag, "cannot create %s", folder.c_str());
        return "";
    }
    return folder;
}

std::string DesktopFolders::temporaryFolder() {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "tmp/";
    if (!engine::FileUtils::getInstance()->createDirectory(folder)) {
        engine::logError(kTag, "cannot create %s", folder.c_str());
        return "";
    }
    // Owner access only, applied again on each call, so a folder that already existed gets the
    // same mode.
    chmod(folder.c_str(), 0700);
    return folder;
}
