#pragma once

#include <string>

// The desktop folders the host hands to the game.
class DesktopFolders {
public:
    // `xdg-user-dir PICTURES`, else ~/Pictures. No trailing "/".
    static std::string picturesFolder();
    // The album below the pictures folder, created when missing; "" when the name is not a
    // plain folder name or the folder cannot be made.
    static std::string albumFolder(const std::string& picturesFolder, const std::string& album);
    // A private folder below the writable folder, created when missing; ends with "/".
    static std::string temporaryFolder();
};
