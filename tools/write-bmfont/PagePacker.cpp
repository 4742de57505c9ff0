/*
 * Packs boxes into rows on trial pages, going through the page sizes by growing area until one
 * holds every box. The boxes are sorted once as a list of indices, and each trial walks that list
 * while writing positions under the original indices, so the result lines up with the caller's
 * boxes. A failed trial's page is dropped and the next one starts fresh.
 */
#include "tools/write-bmfont/PagePacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace content {

namespace {

constexpr int kSmallestSide = 32;
// The largest texture every GLES2 device the game runs on loads.
constexpr int kLargestSide = 2048;

// Tallest first, then widest, then in the given order, so the same boxes pack the same way.
std::vector<size_t> packingOrder(const std::vector<PagePacker::Box>& boxes) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (boxes[a].height != boxes[b].height) return boxes[a].height > boxes[b].height;
        return boxes[a].width > boxes[b].width;
    });
    return order;
}

}  // namespace

// Fills rows from the left and never goes back to an earlier one. On false, places is only partly
// filled.
bool PagePacker::tryPage(const std::vector<Box>& boxes, const std::vector<size_t>& order,
                         int margin, int gap, Page& page) {
    page.places.assign(boxes.size(), Place{});
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (size_t index : order) {
        const Box& box = boxes[index];
        if (box.width == 0 || box.height == 0) {
            continue;
        }
        // The gap is added on both sides, so neighbours end up two gaps apart: with gap 1, a 10
        // pixel wide box takes 12.
        const int cellWidth = box.width + 2 * gap;
        const int cellHeight = box.height + 2 * gap;
        if (x + cellWidth > page.width - margin) {
            x = margin;
            y += rowHeight;
            rowHeight = 0;
        }
        // Still too wide after the wrap means wider than an empty row, so no later row would help.
        if (x + cellWidth > page.width - margin || y + cellHeight > page.height - margin) {
            return false;
        }
        page.places[index] = {x + gap, y + gap};
        x += cellWidth;
        rowHeight = std::max(rowHeight, cellHeight);
    }
    return true;
}

PagePacker::Page PagePacker::pack(const std::vector<Box>& boxes, int margin, int gap) {
    const std::vector<size_t> order = packingOrder(boxes);
    // Area doubles each round, and widths run from wide to narrow: area 2048 skips 2048x1 down to
    // 128x16 as too flat, then tries 64x32 before 32x64.
    for (long area = long{kSmallestSide} * kSmallestSide;
         area <= long{kLargestSide} * kLargestSide; area *= 2) {
        for (int width = kLargestSide; width >= kSmallestSide; width /= 2) {
            Page page;
            page.width = width;
            page.height = static_cast<int>(area / width);
            if (page.height < kSmallestSide || page.height > kLargestSide) {
                continue;
            }
            if (tryPage(boxes, order, margin, gap, page)) {
                return page;
            }
        }
    }
    throw std::runtime_error("the glyphs do not fit on one " + std::to_string(kLargestSide) +
                             "x" + std::to_string(kLargestSide) + " page");
}

}  // namespace content
