#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"

namespace spine {

class TextureLoader;

// A libgdx-style texture atlas: pages (picture, size, format, filter, repeat) each followed by
// their regions (rotate, xy, size, orig, offset, index, or the newer bounds/offsets lines).
// The loader, when given, must outlive the atlas: the atlas unloads its pages on destruction.
class Atlas {
public:
    // Null plus an error text when the file cannot be read or its text is malformed.
    static std::unique_ptr<Atlas> createFromFile(const std::string& path, TextureLoader* loader,
                                                 std::string* error = nullptr);
    // `directory` is prefixed to page names to form the picture paths ("" for none).
    static std::unique_ptr<Atlas> createFromText(std::string_view text,
                                                 const std::string& directory,
                                                 TextureLoader* loader,
                                                 std::string* error = nullptr);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // First region with that name, or null.
    const AtlasRegion* findRegion(std::string_view name) const;
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return _pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return _regions; }

private:
    Atlas() = default;
    bool parse(std::string_view text, std::string& error);
    bool readPageField(AtlasPage& page, std::string_view key, std::string_view value,
                       std::string& error);
    bool readRegionField(AtlasRegion& region, std::string_view key, std::string_view value,
                         std::string& error);
    void loadPages(const std::string& directory);
    void computeTextureCoordinates();

    TextureLoader* _loader = nullptr;
    std::vector<std::unique_ptr<AtlasPage>> _pages;
    std::vector<std::unique_ptr<AtlasRegion>> _regions;
};

}  // namespace spine
