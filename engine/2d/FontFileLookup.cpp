/*
 * Answers font questions from one process-wide list of open FreeType faces. Setting the folders
 * only closes the old faces and stores the names; the next lookup opens the files. Lookups scan
 * the list in folder order and, within a folder, in path order, so the first suitable face wins.
 * Each public function holds the same mutex throughout, and the list itself does no locking.
 */
#include "engine/2d/FontFileLookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "FontFileLookup";

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isFontFile(const std::filesystem::path& path) {
    const std::string extension = lowered(path.extension().string());
    return extension == ".ttf" || extension == ".otf";
}

// The FreeType handle is a plain pointer that copies of this struct share. FaceList owns it and
// releases it in close().
struct Face {
    std::string file;
    std::string family;
    bool regular;
    FT_Face face;
};

// The open faces of the configured folders; coverage questions need the character maps.
class FaceList {
public:
    ~FaceList() { close(); }

    void setFolders(std::vector<std::string> folders) {
        close();
        _folders = std::move(folders);
        _loaded = false;
    }

    const std::vector<Face>& faces() {
        if (!_loaded) load();
        return _faces;
    }

private:
    void load() {
        // Set before the work, so a failed start or empty folders are not tried again at each
        // lookup, only after setFolders.
        _loaded = true;
        if (!_library && FT_Init_FreeType(&_library) != 0) {
            logError(kTag, "FreeType cannot start");
            return;
        }
        for (const std::string& folder : _folders) loadFolder(folder);
        if (_faces.empty()) logError(kTag, "no font files in the font folders");
    }

    void loadFolder(const std::string& folder) {
        // With an error code the iterator does not throw for a missing or unreadable folder; it
        // yields no entries and the other folders still load.
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file(error) && isFontFile(entry.path()))
                files.push_back(entry.path());
        }
        // Directory order differs between file systems; lookups must not.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) addFace(path.string());
    }

    void addFace(const std::string& file) {
        FT_Face face = nullptr;
        // Index 0 opens only the first face of a file. The family name can be null even when
        // opening succeeds, and a std::string must not be built from null, so such a face is
        // released and skipped.
        if (FT_New_Face(_library, file.c_str(), 0, &face) != 0 || !face->family_name) {
            if (face) FT_Done_Face(face);
            logWarning(kTag, "%s is not a readable font", file.c_str());
            return;
        }
        const bool regular = (face->style_flags & (FT_STYLE_FLAG_BOLD | FT_STYLE_FLAG_ITALIC)) == 0;
        _faces.push_back({file, face->family_name, regular, face});
    }

    void close() {
        // Faces go before the library they were opened from, since closing the library destroys
        // its remaining faces and would leave these handles dangling.
        for (Face& face : _faces) FT_Done_Face(face.face);
        _faces.clear();
        if (_library) FT_Done_FreeType(_library);
        _library = nullptr;
    }

    std::vector<std::string> _folders;
    std::vector<Face> _faces;
    FT_Library _library = nullptr;
    bool _loaded = false;
};

FaceList& faceList() {
    static FaceList list;
    return list;
}

std::mutex& lookupMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void FontFileLookup::setFolders(std::vector<std::string> folders) {
    std::lock_guard lock(lookupMutex());
    faceList().setFolders(std::move(folders));
}

FontFileLookup::Match FontFileLookup::find(const std::string& family) {
    std::lock_guard lock(lookupMutex());
    const std::vector<Face>& faces = faceList().faces();
    if (faces.empty()) return {};
    const std::string wanted = lowered(family);
    const Face* best = nullptr;
    for (const Face& face : faces) {
        if (lowered(face.family) != wanted) continue;
        // The first match is taken, and a regular face replaces it only if it is not regular
        // itself. With Bold, Regular and a second Regular in the list, the first Regular is
        // returned.
        if (!best || (face.regular && !best->regular)) best = &face;
    }
    if (!best) best = &faces.front();
    // Both strings are copied into the result while the lock is held, so the answer stays valid
    // after the folders change.
    return {best->file, best->family};
}

std::string FontFileLookup::fileFor(char32_t code) {
    std::lock_guard lock(lookupMutex());
    for (const Face& face : faceList().faces()) {
        // FreeType answers glyph index 0 for a character the font does not map.
        if (FT_Get_Char_Index(face.face, code) != 0) return face.file;
    }
    return {};
}

}  // namespace engine
