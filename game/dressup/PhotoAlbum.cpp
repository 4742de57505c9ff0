/*
 * Finds, lists and deletes the pictures of the album folder, whose path comes from the host. One
 * name check serves both directions: listing drops the entries that fail it, and a deletion that
 * fails it is answered with false without asking the host.
 */
#include "game/dressup/PhotoAlbum.h"

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "platform/BridgeAction.h"
#include "platform/QelUtils.h"

std::string PhotoAlbum::folder() {
    std::string path = QelUtils::callaction_retstr(BridgeAction::kAlbumFolder, kAlbumName);
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool PhotoAlbum::isPhotoName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    return QelUtils::endWith(name, ".png") || QelUtils::endWith(name, ".jpg");
}

std::vector<std::string> PhotoAlbum::photoNames() {
    std::vector<std::string> names;
    const std::string path = folder();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (path.empty() || !files->isDirectoryExist(path)) return names;
    for (const std::string& entry : files->listFilesInDirectory(path)) {
        // The search starts one character before the last, so "a/b/" gives "b/", which the name
        // check then drops. An entry without a slash is kept whole, because npos + 1 is 0.
        const std::string name = entry.substr(entry.find_last_of('/', entry.size() - 2) + 1);
        if (isPhotoName(name)) names.push_back(name);
    }
    // The names end in the time they were taken.
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
}

void PhotoAlbum::askToDelete(const std::string& name, std::function<void(bool deleted)> done) {
    if (!isPhotoName(name)) {
        if (done) done(false);
        return;
    }
    // The callback takes over `done`, since the answer may come after this method has returned.
    QelUtils::callaction_void_callback(BridgeAction::kDeleteAlbumPhoto, 0,
                                       std::string(kAlbumName) + "|" + name,
                                       [done = std::move(done)](int, const char* answer) {
                                           if (done) done(QelUtils::isYesAnswer(answer));
                                       });
}
