/*
 * Turns atlas text into pages and regions, has the loader fetch the page pictures, then gives each
 * region its texture corners. Loading from a file only reads the text and works out the picture
 * directory before joining the path for text already in memory. The parser goes line by line,
 * remembering the current page and region, and passes each field to the reader for whichever is
 * open. The order parse, load, compute matters, because each step uses what the one before left in
 * the pages and regions. The finished atlas owns both lists, and its destructor returns the
 * textures to the loader.
 */
#include "spine/Atlas.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "spine/RuntimeLog.h"
#include "spine/TextureLoader.h"
#include "spine/WordTable.h"

namespace spine {
namespace {

// The '\r' is in the set because parse cuts lines at '\n' alone, which leaves a carriage return on
// lines with Windows endings.
std::string_view trim(std::string_view text) {
    const char* spaces = " \t\r";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// Splits "a, b, c" into up to `count` trimmed parts; false when fewer are present.
bool splitValues(std::string_view value, std::string_view* parts, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        size_t comma = value.find(',');
        bool last = i + 1 == count;
        if (!last && comma == std::string_view::npos) return false;
        // The last part takes the whole remainder, commas included. Asked for 2 values, "1, 2, 3"
        // gives "1" and "2, 3", and parseNumber then refuses the second, so surplus numbers are an
        // error and not silently dropped.
        parts[i] = trim(last ? value : value.substr(0, comma));
        if (!last) value = value.substr(comma + 1);
    }
    // Only the last part is tested here; an empty earlier one, as in "1,,3", is left for the
    // number parser to refuse. `count` must be at least 1.
    return !parts[count - 1].empty();
}

bool parseNumber(std::string_view text, float& out) {
    // from_chars does not take a leading '+', which no atlas writer produces.
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number has to use up the whole text, so "12px" fails although it starts with digits.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseInts(std::string_view value, int* out, size_t count) {
    std::string_view parts[4];
    if (count > 4 || !splitValues(value, parts, count)) return false;
    for (size_t i = 0; i < count; ++i) {
        float number = 0;
        // Whole numbers up to ten million are exact in a float, so the detour loses nothing, and a
        // sum such as x + width of two values at the limit still fits an int. A fraction is cut
        // towards zero: "12.7" gives 12.
        if (!parseNumber(parts[i], number) || number < -1e7f || number > 1e7f) return false;
        out[i] = static_cast<int>(number);
    }
    return true;
}

bool parseFilter(std::string_view word, AtlasFilter& out) {
    static const std::pair<const char*, AtlasFilter> kFilters[] = {
        {"Nearest", AtlasFilter::Nearest},
        {"Linear", AtlasFilter::Linear},
        {"MipMap", AtlasFilter::MipMap},
        {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear},
    };
    return lookUpWord(kFilters, word, out);
}

}  // namespace

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path, TextureLoader* loader,
                                             std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read atlas file: " + path;
        return nullptr;
    }
    std::stringstream content;
    // For an empty file this sets the stream's fail flag, yet str() still returns an empty text,
    // which parses to an atlas without pages.
    content << file.rdbuf();
    size_t slash = path.find_last_of('/');
    // The slash is kept so that the page name can be appended directly: "art/hero.atlas" gives
    // "art/".
    std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return createFromText(content.str(), directory, loader, error);
}

std::unique_ptr<Atlas> Atlas::createFromText(std::string_view text, const std::string& directory,
                                             TextureLoader* loader, std::string* error) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    std::string message;
    if (!atlas->parse(text, message)) {
        if (error) *error = message;
        return nullptr;
    }
    // The loader is set only after a successful parse, so an atlas dropped above is destroyed
    // without calling it.
    atlas->_loader = loader;
    atlas->loadPages(directory);
    // This must follow loadPages, since the loader may fill in a page size that the text does not
    // give.
    atlas->computeTextureCoordinates();
    return atlas;
}

Atlas::~Atlas() {
    if (!_loader) return;
    for (auto& page : _pages) {
        // Pages whose load left no texture are skipped.
        if (page->texture) _loader->unload(*page);
    }
}

// A linear scan in file order. The pointer refers to a region owned by the atlas and is valid only
// as long as the atlas.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    for (const auto& region : _regions) {
        if (region->name == name) return region.get();
    }
    return nullptr;
}

// A line without a colon is a name, any other a field. For the lines "p.png", "size: 64, 32",
// "head", "xy: 2, 4", the first opens a page, the size goes to it, "head" opens a region because
// no blank line came before it, and xy goes to that region.
bool Atlas::parse(std::string_view text, std::string& error) {
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    bool expectPage = true;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty()) {
            // The current page and region are kept, so a field straight after a blank line still
            // goes to them; only a name is read differently.
            expectPage = true;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            if (expectPage) {
                _pages.push_back(std::make_unique<AtlasPage>());
                // The raw pointer survives growth of the vector, which moves the unique_ptrs and
                // not the pages.
                page = _pages.back().get();
                page->name = std::string(line);
                region = nullptr;
                expectPage = false;
            } else {
                _regions.push_back(std::make_unique<AtlasRegion>());
                region = _regions.back().get();
                region->name = std::string(line);
                // Never null: expectPage starts true and is cleared only once a page exists.
                // computeTextureCoordinates relies on this.
                region->page = page;
            }
            continue;
        }
        if (!page) {
            error = "atlas line " + std::to_string(lineNumber) + ": field before any page";
            return false;
        }
        std::string_view key = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        bool ok = region ? readRegionField(*region, key, value, error)
                         : readPageField(*page, key, value, error);
        if (!ok) {
            error = "atlas line " + std::to_string(lineNumber) + ": " + error;
            return false;
        }
        expectPage = false;
    }
    return true;
}

bool Atlas::readPageField(AtlasPage& page, std::string_view key, std::string_view value,
                          std::string& error) {
    if (key == "size") {
        int size[2];
        // Zero is accepted and later treated like a missing size.
        if (!parseInts(value, size, 2) || size[0] < 0 || size[1] < 0) {
            error = "bad page size '" + std::string(value) + "'";
            return false;
        }
        page.width = size[0];
        page.height = size[1];
    } else if (key == "format") {
        page.format = std::string(value);
    } else if (key == "filter") {
        std::string_view parts[2];
        if (!splitValues(value, parts, 2) || !parseFilter(parts[0], page.minFilter) ||
            !parseFilter(parts[1], page.magFilter)) {
            error = "bad filter '" + std::string(value) + "'";
            return false;
        }
    } else if (key == "repeat") {
        // Only the letters are looked for, so "xy" repeats both ways, "x" only across, and "none"
        // clamps both.
        bool x = value.find('x') != std::string_view::npos;
        bool y = value.find('y') != std::string_view::npos;
        page.wrapU = x ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
        page.wrapV = y ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
    } else if (key == "pma") {
        page.premultipliedAlpha = value == "true";
    }
    // Other page fields (scale, ...) do not change how the runtime draws.
    return true;
}

bool Atlas::readRegionField(AtlasRegion& region, std::string_view key, std::string_view value,
                            std::string& error) {
    int numbers[4];
    // Reads into the shared `numbers` and words the error from the key; parse puts the line number
    // in front.
    auto readInts = [&](size_t count) {
        if (parseInts(value, numbers, count)) return true;
        error = "bad region " + std::string(key) + " '" + std::string(value) + "'";
        return false;
    };
    if (key == "rotate") {
        if (value == "true" || value == "90") {
            region.rotate = true;
        } else if (value != "false" && value != "0") {
            // Other angles are logged but do not fail the atlas. The length is passed explicitly
            // because a string_view need not end in a null character.
            RuntimeLog::format("atlas region '%s': rotation '%.*s' not supported, drawn upright",
                               region.name.c_str(), static_cast<int>(value.size()), value.data());
        }
    } else if (key == "xy") {
        if (!readInts(2)) return false;
        region.x = numbers[0];
        region.y = numbers[1];
    } else if (key == "size") {
        if (!readInts(2)) return false;
        region.width = numbers[0];
        region.height = numbers[1];
    } else if (key == "orig") {
        if (!readInts(2)) return false;
        region.originalWidth = static_cast<float>(numbers[0]);
        region.originalHeight = static_cast<float>(numbers[1]);
    } else if (key == "offset") {
        if (!readInts(2)) return false;
        region.offsetX = static_cast<float>(numbers[0]);
        region.offsetY = static_cast<float>(numbers[1]);
    } else if (key == "bounds") {
        // One line for what xy and size give separately.
        if (!readInts(4)) return false;
        region.x = numbers[0];
        region.y = numbers[1];
        region.width = numbers[2];
        region.height = numbers[3];
    } else if (key == "offsets") {
        // Combines offset and orig, in that order.
        if (!readInts(4)) return false;
        region.offsetX = static_cast<float>(numbers[0]);
        region.offsetY = static_cast<float>(numbers[1]);
        region.originalWidth = static_cast<float>(numbers[2]);
        region.originalHeight = static_cast<float>(numbers[3]);
    } else if (key == "index") {
        if (!readInts(1)) return false;
        region.index = numbers[0];
    }
    // split, pad and custom values are nine-patch data the runtime has no use for.
    return true;
}

void Atlas::loadPages(const std::string& directory) {
    if (!_loader) return;
    for (auto& page : _pages) {
        // A page that fails to load is only logged, so the atlas is still created and its regions
        // can be found.
        if (!_loader->load(*page, directory + page->name)) {
            RuntimeLog::format("atlas page '%s': no texture", page->name.c_str());
        }
    }
}

void Atlas::computeTextureCoordinates() {
    for (auto& region : _regions) {
        AtlasRegion& r = *region;
        // Without an original size no whitespace was stripped, so the packed size stands for it.
        if (r.originalWidth == 0 && r.originalHeight == 0) {
            r.originalWidth = static_cast<float>(r.width);
            r.originalHeight = static_cast<float>(r.height);
        }
        // A turned picture covers swapped sides on the page: one of 10 by 20 takes up 20 by 10.
        int packedWidth = r.rotate ? r.height : r.width;
        int packedHeight = r.rotate ? r.width : r.height;
        AtlasPage& page = *r.page;
        if (page.width <= 0 || page.height <= 0) {
            // Without a size (text built at run time around one picture) the region is taken
            // to fill its page.
            page.width = std::max(page.width, r.x + packedWidth);
            page.height = std::max(page.height, r.y + packedHeight);
        }
    }
    // Dividing waits for a second pass so that page sizes filled in above are settled first.
    for (auto& region : _regions) {
        AtlasRegion& r = *region;
        // At least 1, so an empty page cannot cause a division by zero.
        float pageWidth = static_cast<float>(std::max(r.page->width, 1));
        float pageHeight = static_cast<float>(std::max(r.page->height, 1));
        int packedWidth = r.rotate ? r.height : r.width;
        int packedHeight = r.rotate ? r.width : r.height;
        r.u = static_cast<float>(r.x) / pageWidth;
        r.v = static_cast<float>(r.y) / pageHeight;
        // On a page 128 wide, x = 32 and a packed width of 64 give u = 0.25 and u2 = 0.75.
        r.u2 = static_cast<float>(r.x + packedWidth) / pageWidth;
        r.v2 = static_cast<float>(r.y + packedHeight) / pageHeight;
    }
}

}  // namespace spine
