#pragma once

#include <cstdint>

#include "engine/math/Rect.h"

namespace engine {

// The largest rectangle of a picture whose texels are all opaque (alpha 255). Whatever a
// draw of the picture covers there is replaced, not blended, so earlier drawing beneath it
// need not be shaded.
class OpaqueCore {
public:
    // In texels, rows as stored; empty when no texel is opaque.
    static Rect find(const uint8_t* rgba, int width, int height);
};

}  // namespace engine
