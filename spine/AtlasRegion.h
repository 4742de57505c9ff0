#pragma once

#include <string>

namespace spine {

struct AtlasPage;

// A picture packed into a page. Sizes are in pixels; u/v are the page-relative corners of
// the packed rectangle (v grows downwards, as in the page picture).
struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0;
    int y = 0;
    // Size of the picture after whitespace was stripped, before rotation for packing.
    int width = 0;
    int height = 0;
    // Size of the picture before whitespace was stripped; negative flips it.
    float originalWidth = 0;
    float originalHeight = 0;
    // Stripped whitespace left of and below the packed picture.
    float offsetX = 0;
    float offsetY = 0;
    // Packed rotated 90 degrees counter-clockwise.
    bool rotate = false;
    int index = -1;
    float u = 0;
    float v = 0;
    float u2 = 0;
    float v2 = 0;

    // Maps a point of the upright picture (s rightwards, t downwards, both 0..1) to the page.
    void mapToPage(float s, float t, float& pageU, float& pageV) const {
        if (rotate) {
            pageU = u + t * (u2 - u);
            pageV = v2 - s * (v2 - v);
        } else {
            pageU = u + s * (u2 - u);
            pageV = v + t * (v2 - v);
        }
    }
};

}  // namespace spine
