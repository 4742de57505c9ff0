#pragma once

namespace host {

// The canvas size for a page: the page's full height and at most the width of a portrait
// phone screen of that height, so a wide desktop page shows the game upright in its middle.
struct PortraitFit {
    static constexpr double kWidthPerHeight = 9.0 / 16.0;

    int width = 0;
    int height = 0;

    static PortraitFit forPage(double pageWidth, double pageHeight);
};

}  // namespace host
