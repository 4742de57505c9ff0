/*
 * Intersects, joins and subtracts half-open pixel rectangles. The pieces that one subtraction
 * yields do not overlap, so their areas can be summed.
 */
#include "engine/renderer/PixelBox.h"

#include <algorithm>

namespace engine {

PixelBox PixelBox::intersection(const PixelBox& o) const {
    PixelBox box{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return box.empty() ? PixelBox{} : box;
}

PixelBox PixelBox::boundsWith(const PixelBox& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool PixelBox::subtract(const PixelBox& o, std::vector<PixelBox>& out) const {
    // Taking 2,3,5,6 out of 0,0,10,10 leaves 0,0,10,3 and 0,6,10,10, then 0,3,2,6 and 5,3,10,6: 30
    // + 40 + 6 + 15 = 91 pixels, which is 100 less the 9 removed.
    const PixelBox overlap = intersection(o);
    if (overlap.empty()) return false;
    // Full-width bands below and above the overlap, then its left and right.
    if (y0 < overlap.y0) out.push_back({x0, y0, x1, overlap.y0});
    if (overlap.y1 < y1) out.push_back({x0, overlap.y1, x1, y1});
    if (x0 < overlap.x0) out.push_back({x0, overlap.y0, overlap.x0, overlap.y1});
    if (overlap.x1 < x1) out.push_back({overlap.x1, overlap.y0, x1, overlap.y1});
    // A box that is covered completely gets here with nothing appended, which tells the caller
    // that none of it is left.
    return true;
}

}  // namespace engine
