#pragma once

#include <optional>

#include "engine/math/Rect.h"

namespace engine {

// Places pictures in rows ("shelves") of a sheet of fixed width, left to right, a new row
// when one is full, with transparent texels between them so a scaled picture never samples
// its neighbour. Callers that want a tight sheet give the tallest pictures first.
class ShelfPacker {
public:
    // The sheet is `width` texels wide and may grow to `mostHeight`; rows start at `top`.
    ShelfPacker(int width, int mostHeight, int padding, int top = 0);

    // Where a picture of width x height texels goes, from the sheet's top left; nothing
    // (and nothing used) when it does not fit.
    std::optional<Rect> place(int width, int height);
    // Texels from the sheet's top to the bottom of its lowest row.
    int usedHeight() const { return _y + _rowHeight; }

private:
    int _width;
    int _mostHeight;
    int _padding;
    int _x = 0;
    int _y;
    int _rowHeight = 0;
};

}  // namespace engine
