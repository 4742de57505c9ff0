#pragma once

#include <vector>

namespace engine {

// Whole framebuffer pixels x0 <= x < x1, y0 <= y < y1 (rows from the bottom), as a scissor
// rectangle takes them.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelBox& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
    PixelBox intersection(const PixelBox& o) const;
    // The smallest box holding both (an empty one adds nothing).
    PixelBox boundsWith(const PixelBox& o) const;
    // Appends the parts of this box outside `o` (at most four); false, appending nothing,
    // when they do not overlap.
    bool subtract(const PixelBox& o, std::vector<PixelBox>& out) const;
};

}  // namespace engine
