/*
 * Packs rectangles onto one page by trying page sizes from small to large until a shelf layout
 * fits. pack() sorts indices instead of the sizes, so each place lands at the position of its
 * input.
 */
#include "tools/skelwriter/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace content {

namespace {

bool tryPack(const std::vector<std::pair<int, int>>& sizes, const std::vector<size_t>& order,
             int padding, int width, int height, std::vector<AtlasPacker::Place>& places) {
    // With padding 2 on a 64x32 page, 30x20 goes to (2,2) and 20x10 to (34,2). A 30x10 then needs
    // a new shelf at y = 2 + 20 + 2 = 24, and 24 + 10 + 2 exceeds 32, so the page is refused.
    int x = padding;
    int y = padding;
    int shelf = 0;
    for (size_t index : order) {
        const auto [w, h] = sizes[index];
        if (x + w + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        // The width is tested again because a rectangle may be too wide even for an empty shelf.
        if (x + w + padding > width || y + h + padding > height) {
            return false;
        }
        places[index] = {x, y};
        x += w + padding;
        shelf = std::max(shelf, h);
    }
    return true;
}

}  // namespace

AtlasPacker::Result AtlasPacker::pack(const std::vector<std::pair<int, int>>& sizes, int padding,
                                      int maxPage) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first; ties keep their given order so packing is stable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    Result result;
    result.places.resize(sizes.size());
    for (int side = 64; side <= maxPage; side *= 2) {
        // Tries 64x32, 64x64, 128x64, 128x128 and so on; each attempt overwrites the places of the
        // last.
        for (int height : {side / 2, side}) {
            if (tryPack(sizes, order, padding, side, height, result.places)) {
                result.pageWidth = side;
                result.pageHeight = height;
                return result;
            }
        }
    }
    throw std::runtime_error("regions do not fit on one " + std::to_string(maxPage) + " page");
}

}  // namespace content
