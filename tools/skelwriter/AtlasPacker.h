#pragma once

#include <vector>

namespace content {

// Places rectangles on one texture page in shelves, tallest first, with padding between
// them; the page grows to the next power of two that holds them all.
class AtlasPacker {
public:
    struct Place {
        int x = 0;
        int y = 0;
    };
    struct Result {
        int pageWidth = 0;
        int pageHeight = 0;
        std::vector<Place> places;  // in the order of the sizes given
    };

    static Result pack(const std::vector<std::pair<int, int>>& sizes, int padding,
                       int maxPage = 4096);
};

}  // namespace content
