#include "engine/renderer/OpaqueCore.h"

#include <vector>

namespace engine {

// The largest rectangle under the histogram of opaque runs ending at each row, found with
// the usual stack of rising heights: one pass over the texels.
Rect OpaqueCore::find(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return Rect::ZERO;
    std::vector<int> runs(static_cast<size_t>(width) + 1, 0);
    std::vector<int> starts;
    starts.reserve(static_cast<size_t>(width) + 1);
    long bestArea = 0;
    int bestX = 0, bestY = 0, bestW = 0, bestH = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) runs[x] = row[x * 4 + 3] == 255 ? runs[x] + 1 : 0;
        starts.clear();
        // runs[width] stays 0 and closes every open rectangle.
        for (int x = 0; x <= width; ++x) {
            while (!starts.empty() && runs[starts.back()] >= runs[x]) {
                const int top = starts.back();
                starts.pop_back();
                const int left = starts.empty() ? 0 : starts.back() + 1;
                const long area = static_cast<long>(runs[top]) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    bestX = left;
                    bestW = x - left;
                    bestH = runs[top];
                    bestY = y - bestH + 1;
                }
            }
            starts.push_back(x);
        }
    }
    return Rect(static_cast<float>(bestX), static_cast<float>(bestY), static_cast<float>(bestW),
                static_cast<float>(bestH));
}

}  // namespace engine
