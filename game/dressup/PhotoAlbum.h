#pragma once

#include <functional>
#include <string>
#include <vector>

// The player's saved photos: the album folder the host keeps for the game, its pictures and
// deleting one of them (the host checks with a grown-up first).
class PhotoAlbum {
public:
    static constexpr const char* kAlbumName = "Vantelle";

    // The folder, ending in "/", or "" when the host has none.
    static std::string folder();
    // File names of the album's pictures, newest first.
    static std::vector<std::string> photoNames();
    // A bare file name of a picture: no folder part, nothing hidden.
    static bool isPhotoName(const std::string& name);
    // `done(true)` once the host has deleted it; hosts that cannot delete never answer.
    static void askToDelete(const std::string& name, std::function<void(bool deleted)> done);
};
