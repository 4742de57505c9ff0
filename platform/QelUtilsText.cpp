/*
 * Splits, replaces, compares and parses strings for the other helpers and for data files that hold
 * points, colours and number lists. Output vectors are appended to, not cleared. The parsers
 * report no errors: input they can't read leaves defaults or gives zeros.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/QelUtils.h"

// A run of delimiters counts as one, and a trailing one adds no empty piece: "a//b/" gives "a" and
// "b". A leading delimiter does give an empty first piece, and empty text gives a single empty
// piece.
void QelUtils::split(const std::string& text, const std::string& delimiter,
                     std::vector<std::string>& out) {
    if (delimiter.empty()) {
        out.push_back(text);
        return;
    }
    size_t begin = 0;
    for (size_t found = text.find(delimiter); found != std::string::npos;
         found = text.find(delimiter, begin)) {
        out.push_back(text.substr(begin, found - begin));
        begin = text.find_first_not_of(delimiter, found);
        if (begin == std::string::npos) return;
    }
    out.push_back(text.substr(begin));
}

void QelUtils::split(const char* text, const char* delimiter, std::vector<std::string>& out) {
    split(std::string(text ? text : ""), std::string(delimiter ? delimiter : ""), out);
}

// Replaces the first occurrence only. The result tells whether anything changed, which replaceAll
// uses as its loop condition.
bool QelUtils::replace(std::string& text, const std::string& from, const std::string& to) {
    size_t at = from.empty() ? std::string::npos : text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

std::string QelUtils::replace(const char* text, const std::string& from, const std::string& to) {
    std::string result(text ? text : "");
    replace(result, from, to);
    return result;
}

void QelUtils::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    if (to.find(from) != std::string::npos) {
        // Replacing from the start again would never end; one pass over the text instead.
        log("replaceAll", "replacement contains the searched text: " + from);
        // The search goes on behind the inserted text, so that text is not matched again: "a" to
        // "aa" turns "aba" into "aabaa".
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return;
    }
    // Each round searches from the start, so matches formed by a replacement go too: removing "ab"
    // from "aabb" leaves an empty string.
    while (replace(text, from, to)) {
    }
}

void QelUtils::stringAddInt(std::string& text, int value, int width) {
    char digits[32];
    // The width is a minimum and includes the sign: at width 3, 7 gives "007", -5 gives "-05" and
    // 1234 stays whole.
    std::snprintf(digits, sizeof digits, "%0*d", width, value);
    text += digits;
}

std::string QelUtils::stringAddInt(const std::string& prefix, int value, int width) {
    std::string text = prefix;
    stringAddInt(text, value, width);
    return text;
}

bool QelUtils::startWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 tests that position only, so the rest of the text isn't
    // scanned. An empty prefix matches.
    return text.rfind(prefix, 0) == 0;
}

bool QelUtils::endWith(const std::string& text, const std::string& suffix) {
    // The length test comes first because the unsigned subtraction would wrap around for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool QelUtils::equals(const std::string& text, const std::string& other) {
    return text == other;
}

// Null or empty text, or text without a comma, leaves x and y as they were, so the caller sets the
// defaults.
void QelUtils::parsePositionCString(const char* text, float& x, float& y) {
    if (!text || !*text) return;
    const char* comma = std::strchr(text, ',');
    if (!comma) return;
    // "{x,y}": x after the opening character, y after the comma; strtod stops at "}".
    x = static_cast<float>(std::strtod(text + 1, nullptr));
    y = static_cast<float>(std::strtod(comma + 1, nullptr));
}

engine::Vec2 QelUtils::parsePositionString(const std::string& text) {
    engine::Vec2 point;
    parsePositionCString(text.c_str(), point.x, point.y);
    return point;
}

// Reads "red|green|blue" and gives black with fewer than two bars. atoi stops at the next bar, so
// no pieces are cut out. Only the low eight bits count: 300 becomes 44.
engine::Color3B QelUtils::parseColorString(const std::string& text) {
    // Each "|" counts, so an empty channel ("1||2", "255|0|") reads as 0.
    size_t first = text.find('|');
    if (first == std::string::npos) return engine::Color3B::BLACK;
    size_t second = text.find('|', first + 1);
    if (second == std::string::npos) return engine::Color3B::BLACK;
    auto channel = [](const char* part) { return static_cast<uint8_t>(std::atoi(part) & 0xFF); };
    return {channel(text.c_str()), channel(text.c_str() + first + 1),
            channel(text.c_str() + second + 1)};
}

void QelUtils::parseIntString(const std::string& text, std::vector<int>& out) {
    if (text.empty()) return;
    size_t numberAt = 0;
    size_t searchFrom = 0;
    while (true) {
        size_t comma = text.find(',', searchFrom);
        out.push_back(std::atoi(text.c_str() + numberAt));
        if (comma == std::string::npos) return;
        numberAt = comma + 1;
        // Every number has at least one character, so the next comma is two on.
        searchFrom = comma + 2;
        // A trailing comma adds no extra zero: "3,14," gives 3 and 14.
        if (numberAt >= text.size()) return;
    }
}
