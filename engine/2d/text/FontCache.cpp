/*
 * Keeps loaded fonts so that repeated requests share one object. Outline fonts use two levels:
 * faces are stored by path and pixel size, and the file bytes behind them by path, so another size
 * of the same font does not read the file again. Bitmap fonts are stored parsed, by file name.
 * Failures are not remembered, so a later request tries again. The maps are shared by all callers
 * without a lock, so calls must not overlap between threads.
 */
#include "engine/2d/text/FontCache.h"

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "FontCache";

// A file that cannot be opened yields no bytes, which fileData reports in the same way as an empty
// file.
Data readInstalledFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

// The map is created on first use, so it is ready even when called during the start-up of other
// static objects. The two functions below work alike.
std::map<FontCache::FaceKey, std::shared_ptr<FontFreeType>>& FontCache::faces() {
    static std::map<FaceKey, std::shared_ptr<FontFreeType>> instance;
    return instance;
}

std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& FontCache::bmFonts() {
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> instance;
    return instance;
}

std::map<std::string, FontFreeType::FileData>& FontCache::files() {
    static std::map<std::string, FontFreeType::FileData> instance;
    return instance;
}

FontFreeType::FileData FontCache::fileData(const std::string& path, bool fromResources) {
    auto cached = files().find(path);
    // The path alone is the key; fromResources decides only how the bytes are read on a miss.
    if (cached != files().end()) return cached->second;
    Data bytes =
        fromResources ? FileUtils::getInstance()->getDataFromFile(path) : readInstalledFile(path);
    if (bytes.empty()) {
        logError(kTag, "font file %s not found or empty", path.c_str());
        return nullptr;
    }
    auto shared = std::make_shared<const Data>(std::move(bytes));
    files()[path] = shared;
    return shared;
}

std::shared_ptr<FontFreeType> FontCache::getTTF(const std::string& fontFile, float pixelSize) {
    return getFace(fontFile, pixelSize, true);
}

std::shared_ptr<FontFreeType> FontCache::getSystemTTF(const std::string& fullPath,
                                                      float pixelSize) {
    return getFace(fullPath, pixelSize, false);
}

std::shared_ptr<FontFreeType> FontCache::getFace(const std::string& path, float pixelSize,
                                                 bool fromResources) {
    // The size is part of the key: one file at 24 and at 32 pixels gives two faces over the same
    // bytes.
    FaceKey key{path, pixelSize};
    auto cached = faces().find(key);
    if (cached != faces().end()) return cached->second;
    FontFreeType::FileData bytes = fileData(path, fromResources);
    if (!bytes) return nullptr;
    std::shared_ptr<FontFreeType> font = FontFreeType::create(bytes, pixelSize, path);
    // Only a face that was created is stored. After a failure the file bytes stay cached, so the
    // next attempt skips the reading.
    if (font) faces()[key] = font;
    return font;
}

std::shared_ptr<const BMFontConfiguration> FontCache::getBMFont(const std::string& fntFile) {
    auto cached = bmFonts().find(fntFile);
    if (cached != bmFonts().end()) return cached->second;
    std::string text = FileUtils::getInstance()->getStringFromFile(fntFile);
    if (text.empty()) {
        logError(kTag, "bitmap font %s not found or empty", fntFile.c_str());
        return nullptr;
    }
    std::optional<BMFontConfiguration> parsed = BMFontConfiguration::parse(text);
    if (!parsed) {
        logError(kTag, "bitmap font %s is not usable", fntFile.c_str());
        return nullptr;
    }
    // The parsed font is moved into a shared const object, so no holder can change it for the
    // others.
    auto config = std::make_shared<const BMFontConfiguration>(std::move(*parsed));
    bmFonts()[fntFile] = config;
    return config;
}

// Drops only the cache's own references. Fonts still held elsewhere live on, but the next request
// loads a new, separate object.
void FontCache::purge() {
    faces().clear();
    files().clear();
    bmFonts().clear();
}

}  // namespace engine
