/*
 * Turns one frame dictionary of a sprite sheet into a SheetFrame. The format number picks the
 * reader: format 0 takes its geometry from separate numeric keys, formats 1 to 3 from brace
 * strings whose key names differ per format. Whatever a reader produces must then pass one shared
 * check, so a caller gets either a frame with a positive size and a non-negative origin or
 * nothing. No state is kept between calls.
 */
#include "engine/2d/sprites/SpriteSheetFormat.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// A missing key reads as 0, so a format 0 frame without a width is not refused here but later, by
// validFrame.
float number(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? 0.0f : found->second.asFloat();
}

std::string text(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

bool flag(const ValueMap& map, const char* key) {
    auto found = map.find(key);
    return found != map.end() && found->second.asBool();
}

std::optional<Rect> rectIn(const std::string& value) {
    std::vector<float> n = SpriteSheetFormat::numbersIn(value, 4);
    // numbersIn gives exactly four numbers or none, so the empty test is enough before indexing.
    if (n.empty()) return std::nullopt;
    return Rect(n[0], n[1], n[2], n[3]);
}

std::optional<Vec2> pairIn(const std::string& value) {
    std::vector<float> n = SpriteSheetFormat::numbersIn(value, 2);
    if (n.empty()) return std::nullopt;
    return Vec2(n[0], n[1]);
}

std::optional<SheetFrame> readFormat0(const ValueMap& frame) {
    SheetFrame out;
    out.rect = Rect(number(frame, "x"), number(frame, "y"), number(frame, "width"),
                    number(frame, "height"));
    out.offset = Vec2(number(frame, "offsetX"), number(frame, "offsetY"));
    // The sign is dropped, so -64 counts as 64. If either side is missing or zero, the pair is
    // ignored and the rectangle's own size stands in.
    float ow = std::fabs(number(frame, "originalWidth"));
    float oh = std::fabs(number(frame, "originalHeight"));
    out.originalSize = (ow > 0 && oh > 0) ? Size(ow, oh) : out.rect.size;
    return out;
}

// Formats 1 to 3 keep the geometry in brace strings under their own key names.
struct BraceKeys {
    const char* rect;
    const char* offset;
    const char* sourceSize;
    const char* rotated;  // null: never rotated
};

std::optional<SheetFrame> readBraceFormat(const ValueMap& frame, const BraceKeys& keys) {
    // Only the rectangle is required. An unreadable offset becomes zero, and an unreadable source
    // size falls back to the rectangle's size, as for an untrimmed frame.
    std::optional<Rect> rect = rectIn(text(frame, keys.rect));
    if (!rect) return std::nullopt;
    std::optional<Vec2> offset = pairIn(text(frame, keys.offset));
    std::optional<Vec2> source = pairIn(text(frame, keys.sourceSize));
    SheetFrame out;
    out.rect = *rect;
    // The null test must come first, so that format 1 never looks up a null key.
    out.rotated = keys.rotated && flag(frame, keys.rotated);
    out.offset = offset.value_or(Vec2::ZERO);
    out.originalSize = source ? Size(source->x, source->y) : rect->size;
    auto aliases = frame.find("aliases");
    if (aliases != frame.end() && aliases->second.getType() == Value::Type::Vector) {
        for (const Value& alias : aliases->second.asValueVector()) {
            out.aliases.push_back(alias.asString());
        }
    }
    return out;
}

// Comparisons with NaN are false, so a NaN in the rectangle fails here as well. Offsets may be
// negative and need their own test, because strtof also reads "nan" and "inf".
bool validFrame(const SheetFrame& frame) {
    return frame.rect.size.width > 0 && frame.rect.size.height > 0 && frame.rect.origin.x >= 0 &&
           frame.rect.origin.y >= 0 && std::isfinite(frame.offset.x) &&
           std::isfinite(frame.offset.y);
}

}  // namespace

std::vector<float> SpriteSheetFormat::numbersIn(const std::string& value, size_t count) {
    std::vector<float> numbers;
    const char* cursor = value.c_str();
    while (*cursor && numbers.size() < count) {
        char* end = nullptr;
        float parsed = std::strtof(cursor, &end);
        // Nothing parsed here, so step over one character. "{{1,2},{3,4}}" with a count of 4 skips
        // the braces and commas one by one and collects 1, 2, 3, 4.
        if (end == cursor) {
            ++cursor;
            continue;
        }
        numbers.push_back(parsed);
        cursor = end;
    }
    // Too few numbers give none at all, never a partial list. Extra ones are not looked at:
    // "{1,2,3}" with a count of 2 gives 1, 2.
    if (numbers.size() != count) numbers.clear();
    return numbers;
}

std::optional<SheetFrame> SpriteSheetFormat::readFrame(const ValueMap& frame, int format) {
    std::optional<SheetFrame> out;
    switch (format) {
        case 0:
            out = readFormat0(frame);
            break;
        case 1:
            out = readBraceFormat(frame, {"frame", "offset", "sourceSize", nullptr});
            break;
        case 2:
            out = readBraceFormat(frame, {"frame", "offset", "sourceSize", "rotated"});
            break;
        case 3:
            out = readBraceFormat(
                frame, {"textureRect", "spriteOffset", "spriteSourceSize", "textureRotated"});
            break;
        default:
            return std::nullopt;
    }
    if (!out || !validFrame(*out)) return std::nullopt;
    return out;
}

}  // namespace engine
