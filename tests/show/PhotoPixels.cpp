/*
 * Compares photos by sampling their middles, and loads a saved one from disk. Small colour shifts
 * do not count as a difference.
 */
#include "tests/show/PhotoPixels.h"

#include <cstdlib>

#include "engine/platform/Image.h"
#include "toolkit/paint/QelGraphics.h"

namespace {
// Compared with the sum of the red, green and blue differences, which runs from 0 to 765.
constexpr int kClearDifference = 40;
}

double middleDifference(const engine::Image& a, const engine::Image& b, double widthShare,
                        double heightShare) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return -1;
    const int w = a.getWidth();
    const int h = a.getHeight();
    // A width of 100 and a share of 0.5 leave a margin of 25 on each side, so columns 25 to 73 are
    // sampled in steps of two.
    const int left = static_cast<int>(w * (1 - widthShare) / 2);
    const int top = static_cast<int>(h * (1 - heightShare) / 2);
    int differing = 0;
    int total = 0;
    for (int y = top; y < h - top; y += 2) {
        for (int x = left; x < w - left; x += 2) {
            const engine::Color4B p = QelGraphics::getImagePointColor(&a, x, y);
            const engine::Color4B q = QelGraphics::getImagePointColor(&b, x, y);
            const int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            differing += d > kClearDifference ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(differing) / total : 0.0;
}

engine::Image* readPhoto(const std::string& path) {
    // The caller inherits this first reference.
    auto* image = new engine::Image();
    if (!image->initWithImageFile(path)) {
        image->release();
        return nullptr;
    }
    return image;
}
