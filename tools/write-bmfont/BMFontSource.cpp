/*
 * Turns parsed recipe nodes into font entries, one for each node. An entry starts from defaults
 * and its child lines are then applied in order, so a setting given twice keeps the last value.
 * Values are checked as they are read, which lets a failure name its own line. The required
 * settings are checked after the last child, by looking for values that an accepted line cannot
 * leave behind.
 */
#include "tools/write-bmfont/BMFontSource.h"

#include <cmath>
#include <stdexcept>

#include "tools/contentkit/NumberFormat.h"
#include "tools/write-bmfont/CharacterSet.h"

namespace content {

namespace {

constexpr int kLargestPixelSize = 512;
constexpr int kLargestPadding = 16;
constexpr double kWidestOutline = 32.0;

// A whole number from low to high, or a failure naming the line.
int wholeNumber(const RecipeLine& line, double value, int low, int high) {
    // Comparing with floor refuses fractions such as 12.5, and NaN too, as it equals nothing. The
    // range test has to come before the cast, because converting a double that does not fit an int
    // is undefined.
    if (value != std::floor(value) || value < low || value > high) {
        line.fail("'" + line.word() + "' wants a whole number from " + std::to_string(low) +
                  " to " + std::to_string(high));
    }
    return static_cast<int>(value);
}

// The palette's error is passed on through the line that asked for the colour. No return follows
// the handler, so this relies on line.fail not returning.
Colour paletteColour(const RecipeLine& line, const Palette& palette) {
    try {
        return palette.colour(line.positionalAt(0));
    } catch (const std::runtime_error& error) {
        line.fail(error.what());
    }
}

std::string fontFile(const RecipeLine& line, const std::filesystem::path& sourceFolder) {
    // Joining with / drops the left side when the right one is absolute: from folder src, a.ttf
    // becomes src/a.ttf, but /fonts/a.ttf stays as it is.
    const std::filesystem::path file = sourceFolder / line.positionalAt(0);
    if (!std::filesystem::is_regular_file(file)) {
        line.fail("no font file " + file.string());
    }
    return file.string();
}

std::vector<char32_t> characters(const RecipeLine& line) {
    std::vector<char32_t> codes;
    try {
        codes = CharacterSet::fromUtf8(line.positionalAt(0));
    } catch (const std::runtime_error& error) {
        line.fail(error.what());
    }
    // An empty text decodes without an error to no codes, so it has to be caught here.
    if (codes.empty()) {
        line.fail("no characters given");
    }
    return codes;
}

void apply(BMFontSource::Entry& entry, const RecipeLine& line, const Palette& palette,
           const std::filesystem::path& sourceFolder) {
    const std::string& word = line.word();
    if (word == "font") {
        entry.fontFile = fontFile(line, sourceFolder);
    } else if (word == "size") {
        entry.pixelSize = wholeNumber(line, line.positionalNumber(0), 1, kLargestPixelSize);
    } else if (word == "fill") {
        entry.fill = paletteColour(line, palette);
    } else if (word == "outline") {
        entry.outline = paletteColour(line, palette);
        // An outline line without a width takes the palette's thin style. Without any outline line
        // the width stays 0 and no stroke is drawn.
        const double width = line.number("width", palette.style("outline.thin"));
        if (width < 0 || width > kWidestOutline) {
            line.fail("outline width must be from 0 to " + formatNumber(kWidestOutline));
        }
        entry.outlineWidth = width;
    } else if (word == "padding") {
        entry.padding = wholeNumber(line, line.positionalNumber(0), 0, kLargestPadding);
    } else if (word == "characters") {
        entry.characters = characters(line);
    } else {
        line.fail("unknown font setting '" + word + "'");
    }
}

BMFontSource::Entry readEntry(const RecipeNode& node, const Palette& palette,
                              const std::filesystem::path& sourceFolder) {
    const RecipeLine& header = node.line;
    if (header.word() != "bmfont") {
        header.fail("expected 'bmfont PATH.fnt', got '" + header.word() + "'");
    }
    BMFontSource::Entry entry;
    entry.path = header.positionalAt(0);
    entry.place = header.place();
    if (std::filesystem::path(entry.path).extension() != ".fnt") {
        header.fail("a bitmap font's path ends in .fnt, not '" + entry.path + "'");
    }
    // These defaults must be in place before the child lines, which may replace the fill and the
    // characters. The margin has no setting of its own; it comes from the palette, with any
    // fraction cut off.
    entry.fill = palette.colour("white");
    entry.characters = CharacterSet::standard();
    entry.margin = static_cast<int>(palette.style("margin"));
    for (const RecipeNode& setting : node.children) {
        apply(entry, setting.line, palette, sourceFolder);
    }
    if (entry.fontFile.empty()) {
        header.fail("bitmap font has no 'font' line");
    }
    // A size line accepts 1 or more, so 0 can only mean that there was none.
    if (entry.pixelSize == 0) {
        header.fail("bitmap font has no 'size' line");
    }
    return entry;
}

}  // namespace

std::vector<BMFontSource::Entry> BMFontSource::read(const std::vector<RecipeNode>& nodes,
                                                    const Palette& palette,
                                                    const std::filesystem::path& sourceFolder) {
    std::vector<Entry> entries;
    for (const RecipeNode& node : nodes) {
        entries.push_back(readEntry(node, palette, sourceFolder));
    }
    return entries;
}

}  // namespace content
