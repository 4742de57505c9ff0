#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/math/Rect.h"

namespace engine {

// One frame of a texture-packer sheet as stored: rectangle in texture pixels (origin top
// left, unrotated size), rotation, trim offset (y up) and untrimmed size.
struct SheetFrame {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// Reads the frame dictionaries of property-list sprite sheets.
class SpriteSheetFormat {
public:
    // Empty for a frame this format version cannot read.
    static std::optional<SheetFrame> readFrame(const ValueMap& frame, int format);
    // "{{1,2},{3,4}}", "{1,2}": the numbers in order; empty when there are not `count`.
    static std::vector<float> numbersIn(const std::string& text, size_t count);
};

}  // namespace engine
