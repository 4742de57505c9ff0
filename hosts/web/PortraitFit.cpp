#include "hosts/web/PortraitFit.h"

#include <algorithm>
#include <cmath>

namespace host {

PortraitFit PortraitFit::forPage(double pageWidth, double pageHeight) {
    // A page not laid out yet reports nothing; one pixel keeps the GL context valid.
    const double height = std::max(1.0, std::floor(pageHeight));
    const double width = std::max(1.0, std::floor(std::min(pageWidth, height * kWidthPerHeight)));
    return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace host
