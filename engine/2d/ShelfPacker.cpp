/*
 * Fills a fixed-width sheet row by row, keeping just the open row's cursor and height, so space
 * left in earlier rows is not used again.
 */
#include "engine/2d/ShelfPacker.h"

#include <algorithm>

namespace engine {

ShelfPacker::ShelfPacker(int width, int mostHeight, int padding, int top)
    : _width(width), _mostHeight(mostHeight), _padding(padding), _y(top) {}

std::optional<Rect> ShelfPacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > _width) return std::nullopt;
    int x = _x;
    int y = _y;
    int rowHeight = _rowHeight;
    // At width 100 and padding 2, a 60x20 picture leaves _x at 62; a 50-wide one would end at 112,
    // so it starts a row at y 22.
    if (x + width > _width) {
        x = 0;
        y += rowHeight + _padding;
        rowHeight = 0;
    }
    if (y + height > _mostHeight) return std::nullopt;
    _x = x + width + _padding;
    _y = y;
    _rowHeight = std::max(rowHeight, height);
    return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height));
}

}  // namespace engine
