/*
 * Shrinks a window size to the usable display area with one factor for both sides.
 */
#include "hosts/desktop/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace host {

WindowSize fitWindowInto(WindowSize asked, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0) return asked;
    if (asked.width <= usable.width && asked.height <= usable.height) return asked;
    // The tighter side decides: 1000x2000 in 1920x1000 gives min(1.92, 0.5), so 500x1000.
    const double scale = std::min(static_cast<double>(usable.width) / asked.width,
                                  static_cast<double>(usable.height) / asked.height);
    return {std::max(1, static_cast<int>(std::floor(asked.width * scale))),
            std::max(1, static_cast<int>(std::floor(asked.height * scale)))};
}

}  // namespace host
