#pragma once

#include <cstddef>
#include <vector>

namespace content {

// Places boxes on one power-of-two page in rows, tallest first. The page is the smallest
// that holds them all; at equal area the wider one, since longer rows waste less.
class PagePacker {
public:
    struct Box {
        int width = 0;
        int height = 0;
    };
    struct Place {
        int x = 0;
        int y = 0;
    };
    struct Page {
        int width = 0;
        int height = 0;
        // In the order of the boxes; empty boxes sit at (0, 0).
        std::vector<Place> places;
    };

    // Keeps `gap` clear pixels around every box and `margin` clear pixels along the edges.
    // Throws when the boxes do not fit on the largest page.
    static Page pack(const std::vector<Box>& boxes, int margin, int gap);

private:
    static bool tryPage(const std::vector<Box>& boxes, const std::vector<size_t>& order,
                        int margin, int gap, Page& page);
};

}  // namespace content
