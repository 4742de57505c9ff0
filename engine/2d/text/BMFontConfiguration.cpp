/*
 * Builds a font description from text, line by line: the first word of a line picks the handler,
 * which splits the rest into attributes and stores what it needs. A bad common or page line ends
 * the whole parse, while a bad char or kerning line costs just that entry. Checks that need the
 * full picture wait until the last line has been read, so the order of the lines does not matter.
 * Attributes are views into the input, and whatever is kept is copied into the configuration.
 */
#include "engine/2d/text/BMFontConfiguration.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "BMFont";
// Bounds that keep a hostile file from asking for absurd pages or glyph boxes.
constexpr int kMaxPages = 64;
constexpr int kMaxCoordinate = 1 << 16;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Both views point into the text being parsed and must not outlive it.
struct Attribute {
    std::string_view key;
    std::string_view value;
};

// The carriage return counts as blank, so files with CR LF line ends parse like those with plain
// LF.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits `key=value key="quoted value" ...` into pairs; malformed pieces are skipped.
std::vector<Attribute> readAttributes(std::string_view text) {
    std::vector<Attribute> attributes;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        size_t keyStart = i;
        while (i < text.size() && !isBlank(text[i]) && text[i] != '=') ++i;
        std::string_view key = text.substr(keyStart, i - keyStart);
        // A word without '=' is dropped. The index now stands on a blank or at the end, so the
        // next round moves on and the loop cannot stall.
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        std::string_view value;
        if (i < text.size() && text[i] == '"') {
            // Quoted values may hold blanks: face="A B" gives A B. There are no escapes, and a
            // missing closing quote lets the value run to the end of the line.
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) close = text.size();
            value = text.substr(i + 1, close - i - 1);
            // With an unclosed quote, close equals the text size, so stepping past it has to be
            // capped.
            i = std::min(close + 1, text.size());
        } else {
            size_t valueStart = i;
            while (i < text.size() && !isBlank(text[i])) ++i;
            value = text.substr(valueStart, i - valueStart);
        }
        if (!key.empty()) attributes.push_back({key, value});
    }
    return attributes;
}

// Empty text is an error for from_chars, so an absent attribute, which findValue returns as an
// empty view, gives nullopt just like a garbled one. Values outside the range of int fail too.
std::optional<int> toInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" is garbage, not 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Limits a parsed number to -65536..65536, which leaves room for later sums of coordinates in an
// int.
int clampCoordinate(int value) {
    return std::clamp(value, -kMaxCoordinate, kMaxCoordinate);
}

// Reads integer attributes into the fields named by `targets`.
struct IntField {
    std::string_view key;
    int* target;
};

// A value that does not parse leaves its target untouched, without any report, so callers that
// need the field must test it themselves. When a key is repeated, the last readable value wins,
// whereas findValue returns the first.
void readInts(const std::vector<Attribute>& attributes, std::initializer_list<IntField> fields) {
    for (const Attribute& attribute : attributes) {
        for (const IntField& field : fields) {
            if (attribute.key != field.key) continue;
            if (auto value = toInt(attribute.value)) *field.target = clampCoordinate(*value);
        }
    }
}

std::string_view findValue(const std::vector<Attribute>& attributes, std::string_view key) {
    for (const Attribute& attribute : attributes) {
        if (attribute.key == key) return attribute.value;
    }
    return {};
}

// Page files are resolved next to the font file, never outside of it.
bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes path.size() so that the last segment is looked at even when it is empty,
    // as after a trailing slash.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Whole segments are compared: "a/../b.png" is refused at its second segment, while
        // "a..b.png" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text) {
    BMFontConfiguration config;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // The first fatal line discards everything read so far; a partly filled configuration
        // never reaches the caller.
        if (!config.parseLine(text.substr(start, end - start))) return std::nullopt;
        start = end + 1;
    }
    if (!config.validate()) return std::nullopt;
    return config;
}

bool BMFontConfiguration::parseLine(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t wordEnd = i;
    while (wordEnd < line.size() && !isBlank(line[wordEnd])) ++wordEnd;
    // The whole first word is compared, so "chars" and "char" lines are not confused, nor
    // "kernings" and "kerning".
    std::string_view word = line.substr(i, wordEnd - i);
    std::string_view rest = line.substr(wordEnd);
    if (word == "info") {
        parseInfo(rest);
    } else if (word == "common") {
        return parseCommon(rest);
    } else if (word == "page") {
        return parsePage(rest);
    } else if (word == "chars") {
        auto count = toInt(findValue(readAttributes(rest), "count"));
        // A garbled or negative count is ignored. With no usable count the field stays at -1,
        // which turns off the check for a shortened file in validate.
        if (count && *count >= 0) _announcedChars = *count;
    } else if (word == "char") {
        parseChar(rest);
    } else if (word == "kerning") {
        parseKerning(rest);
    }
    // "kernings" and unknown lines carry nothing we need.
    return true;
}

void BMFontConfiguration::parseInfo(std::string_view rest) {
    auto attributes = readAttributes(rest);
    _face = std::string(findValue(attributes, "face"));
    readInts(attributes, {{"size", &_fontSize}});
    // The value was clamped on reading, so it cannot be the lowest int, for which abs would
    // overflow. A size of -32 is stored as 32.
    _fontSize = std::abs(_fontSize);
}

bool BMFontConfiguration::parseCommon(std::string_view rest) {
    auto attributes = readAttributes(rest);
    // A garbled metric would misplace every glyph: better the system font than that.
    for (const Attribute& attribute : attributes) {
        // Only attributes that are present are tested here. A missing lineHeight stays 0 and is
        // caught below; a missing base, scaleW or scaleH simply stays 0.
        const bool metric = attribute.key == "lineHeight" || attribute.key == "base" ||
                            attribute.key == "scaleW" || attribute.key == "scaleH";
        if (metric && !toInt(attribute.value)) {
            logError(kTag, "common line has a garbled %.*s=\"%.*s\"",
                     static_cast<int>(attribute.key.size()), attribute.key.data(),
                     static_cast<int>(attribute.value.size()), attribute.value.data());
            return false;
        }
    }
    readInts(attributes, {{"lineHeight", &_lineHeight},
                          {"base", &_base},
                          {"scaleW", &_scaleW},
                          {"scaleH", &_scaleH}});
    if (_lineHeight <= 0) {
        logError(kTag, "common line has no positive lineHeight");
        return false;
    }
    _hasCommon = true;
    return true;
}

bool BMFontConfiguration::parsePage(std::string_view rest) {
    auto attributes = readAttributes(rest);
    auto id = toInt(findValue(attributes, "id"));
    std::string_view file = findValue(attributes, "file");
    // Ids run from 0 to 63. They need not be consecutive, since pages are kept in a map.
    if (!id || *id < 0 || *id >= kMaxPages) {
        logError(kTag, "page line with a missing or out-of-range id");
        return false;
    }
    // A line without a file attribute yields an empty name, which is refused here too.
    if (!isSafeRelativePath(file)) {
        logError(kTag, "page %d has an unusable file name \"%.*s\"", *id,
                 static_cast<int>(file.size()), file.data());
        return false;
    }
    // A repeated id replaces the earlier file name.
    _pages[*id] = std::string(file);
    return true;
}

void BMFontConfiguration::parseChar(std::string_view rest) {
    // Counted before any test, so a skipped line still counts as found. Otherwise one bad char
    // line would make the file look cut short and cost the whole font.
    ++_charLines;
    auto attributes = readAttributes(rest);
    auto id = toInt(findValue(attributes, "id"));
    if (!id || *id < 0 || static_cast<char32_t>(*id) > kMaxCodePoint) {
        logWarning(kTag, "skipping a char line without a valid id");
        return;
    }
    BMFontGlyph glyph;
    readInts(attributes, {{"x", &glyph.x},
                          {"y", &glyph.y},
                          {"width", &glyph.width},
                          {"height", &glyph.height},
                          {"xoffset", &glyph.xOffset},
                          {"yoffset", &glyph.yOffset},
                          {"xadvance", &glyph.xAdvance},
                          {"page", &glyph.page}});
    // readInts leaves a garbled field at 0, so the fields a glyph cannot do without are tested
    // again here. xoffset, yoffset and page are optional and default to 0.
    for (std::string_view key : {"x", "y", "width", "height", "xadvance"}) {
        if (!toInt(findValue(attributes, key))) {
            logWarning(kTag, "skipping char %d: its %.*s is missing or garbled", *id,
                       static_cast<int>(key.size()), key.data());
            return;
        }
    }
    // Only the box must not be negative; offsets and the advance may be, to shift a glyph or move
    // the pen back.
    if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0) {
        logWarning(kTag, "skipping char %d with a negative box", *id);
        return;
    }
    // A later line with the same id replaces the glyph. The map then holds fewer entries than
    // lines counted, so validate reports the difference as dropped.
    _glyphs[static_cast<char32_t>(*id)] = glyph;
}

void BMFontConfiguration::parseKerning(std::string_view rest) {
    auto attributes = readAttributes(rest);
    auto first = toInt(findValue(attributes, "first"));
    auto second = toInt(findValue(attributes, "second"));
    auto amount = toInt(findValue(attributes, "amount"));
    // Kerning only refines spacing, so an unreadable pair is left out without a log line.
    if (!first || !second || !amount || *first < 0 || *second < 0) return;
    _kernings[{static_cast<char32_t>(*first), static_cast<char32_t>(*second)}] =
        clampCoordinate(*amount);
}

// Runs once all lines are read. The first three tests demand the minimum a usable font needs; the
// last one only warns.
bool BMFontConfiguration::validate() const {
    if (!_hasCommon) {
        logError(kTag, "no common line");
        return false;
    }
    if (_pages.empty()) {
        logError(kTag, "no page line");
        return false;
    }
    if (_glyphs.empty()) {
        logError(kTag, "no char line");
        return false;
    }
    // Fewer lines than announced: the file was cut short, and half a font is no font.
    if (_announcedChars >= 0 && _charLines < _announcedChars) {
        logError(kTag, "the font is cut short: %d chars announced, %d found", _announcedChars,
                 _charLines);
        return false;
    }
    // Example: 95 announced, 95 lines seen and 2 skipped leaves 93 glyphs. The font is accepted
    // with a warning that 2 of 95 were dropped.
    if (_glyphs.size() < static_cast<size_t>(_charLines)) {
        logWarning(kTag, "%zu of %d chars dropped",
                   static_cast<size_t>(_charLines) - _glyphs.size(), _charLines);
    }
    return true;
}

// The pointer leads into this object's own map, so it must not be used after the configuration is
// gone.
const BMFontGlyph* BMFontConfiguration::findGlyph(char32_t code) const {
    auto it = _glyphs.find(code);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// The order of the pair matters: kerning for A then V says nothing about V then A.
int BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    auto it = _kernings.find({first, second});
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace engine
