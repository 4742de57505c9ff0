#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

// One character of a bitmap font: where it sits on its page and how it is placed.
struct BMFontGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// A bitmap font description in the BMFont text format (".fnt"): the common metrics, the
// page pictures, the characters and the kerning pairs. Parsing needs no GL and no files,
// so it can be fuzzed on its own.
class BMFontConfiguration {
public:
    // Parses the text of a ".fnt" file; an unusable description gives nothing and a log line.
    static std::optional<BMFontConfiguration> parse(std::string_view text);

    int getLineHeight() const { return _lineHeight; }
    // Distance from the top of a line to the baseline.
    int getBase() const { return _base; }
    int getScaleW() const { return _scaleW; }
    int getScaleH() const { return _scaleH; }
    int getFontSize() const { return _fontSize; }
    const std::string& getFace() const { return _face; }

    // Page picture file names by page id, as written in the file (relative to it).
    const std::map<int, std::string>& getPages() const { return _pages; }
    const std::unordered_map<char32_t, BMFontGlyph>& getGlyphs() const { return _glyphs; }
    const BMFontGlyph* findGlyph(char32_t code) const;
    // Extra advance between two characters; 0 when the pair has no kerning.
    int getKerning(char32_t first, char32_t second) const;
    size_t getKerningCount() const { return _kernings.size(); }

private:
    bool parseLine(std::string_view line);
    void parseInfo(std::string_view rest);
    bool parseCommon(std::string_view rest);
    bool parsePage(std::string_view rest);
    void parseChar(std::string_view rest);
    void parseKerning(std::string_view rest);
    bool validate() const;

    // Char lines the "chars" line announced (-1 when there is none) and those seen, kept or not.
    int _announcedChars = -1;
    int _charLines = 0;

    int _lineHeight = 0;
    int _base = 0;
    int _scaleW = 0;
    int _scaleH = 0;
    int _fontSize = 0;
    bool _hasCommon = false;
    std::string _face;
    std::map<int, std::string> _pages;
    std::unordered_map<char32_t, BMFontGlyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, int> _kernings;
};

}  // namespace engine
