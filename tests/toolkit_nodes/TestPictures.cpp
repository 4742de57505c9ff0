/*
 * Writes plain white pictures of known sizes into a temporary folder and adds that folder to the
 * engine's search paths, so that tests can load them by name. One table feeds both the files and
 * sizeOf(), which keeps expected sizes and real ones equal. The files are written once per
 * process, while the search path is checked on each install().
 */
#include "tests/toolkit_nodes/TestPictures.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"

namespace {

const std::map<std::string, engine::Size>& pictures() {
    static const std::map<std::string, engine::Size> sizes{
        {"base/none.png", {4.0f, 4.0f}},        {"button/next.png", {40.0f, 20.0f}},
        {"button/next_s.png", {44.0f, 22.0f}},  {"button/next_d.png", {30.0f, 30.0f}},
        {"button/next_s2.png", {46.0f, 24.0f}}, {"a.png", {10.0f, 60.0f}},
        {"dotGray.png", {20.0f, 20.0f}},        {"dotWhite.png", {20.0f, 20.0f}},
        {"tile.png", {100.0f, 50.0f}},          {"thumb.png", {100.0f, 100.0f}},
        {"ani/f01.png", {11.0f, 11.0f}},        {"ani/f02.png", {12.0f, 12.0f}},
        {"ani/f03.png", {13.0f, 13.0f}},        {"pattern.png", {64.0f, 32.0f}},
    };
    return sizes;
}

// The process id keeps test programs that run side by side from sharing a folder and deleting each
// other's pictures.
std::string folder() {
    return (std::filesystem::temp_directory_path() /
            ("vantelle-toolkit-nodes-" + std::to_string(getpid())))
        .string();
}

void writePicture(const std::string& path, const engine::Size& size) {
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    // Four bytes per pixel, all 255, give opaque white: a 4 x 4 picture takes 64 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
    engine::Image image;
    image.initWithRawData(pixels.data(), width, height, false);
    // Names such as "ani/f01.png" need their subfolder before the file can be saved.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    image.saveToFile(path, false);
}

// Takes the folder away when the test program ends.
struct FolderRemover {
    ~FolderRemover() {
        // With an error code remove_all reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }
};

}  // namespace

void TestPictures::install() {
    static FolderRemover remover;
    static bool written = false;
    if (!written) {
        for (const auto& [file, size] : pictures()) writePicture(folder() + "/" + file, size);
        written = true;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), folder()) == paths.end()) {
        files->addSearchPath(folder(), true);
    }
}

engine::Size TestPictures::sizeOf(const std::string& file) {
    // Throws std::out_of_range for a name that is not in the table.
    return pictures().at(file);
}

bool TestPictures::shows(const engine::Sprite* sprite, const std::string& file) {
    // A file without a cached texture counts as not shown, even if the sprite has no texture
    // either.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(file);
    return texture != nullptr && sprite->getTexture() == texture;
}
