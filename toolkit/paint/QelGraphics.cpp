/*
 * Reads and changes RGBA pixels directly in an image's memory. The point functions check
 * coordinates through hasPixel before touching the data. The flood fill works from a stack of
 * seeds: fillColor pops one, fillLine paints the run around it and reports its columns, and
 * searchNewSeed looks through the rows above and below that span for runs still to paint. The
 * alpha functions share one loop over the colour channels and leave alpha as it is.
 */
#include "toolkit/paint/QelGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"

namespace {

constexpr const char* kTag = "QelGraphics";

// A null image counts as having no pixels, so one call covers both the pointer and the range.
bool hasPixel(const engine::Image* image, int x, int y) {
    return image && x >= 0 && y >= 0 && x < image->getWidth() && y < image->getHeight();
}

// In an image 10 wide, (3, 2) lies at (3 + 2 * 10) * 4 = 92. Coordinates must already be in range,
// as a negative one would wrap to a huge offset.
size_t pixelOffset(const engine::Image& image, int x, int y) {
    return (static_cast<size_t>(x) + static_cast<size_t>(y) * image.getWidth()) * 4;
}

engine::Color4B readPixel(const engine::Image& image, int x, int y) {
    const uint8_t* p = image.getData() + pixelOffset(image, x, y);
    return {p[0], p[1], p[2], p[3]};
}

void writePixel(engine::Image& image, int x, int y, const engine::Color4B& color) {
    uint8_t* p = image.getData() + pixelOffset(image, x, y);
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

bool isBoundary(const engine::Image& image, int x, int y,
                const std::vector<engine::Color4B>& boundaryColors, int tolerance) {
    return QelGraphics::ccc4BEqual(readPixel(image, x, y), boundaryColors, tolerance);
}

// Pixels that already have the fill colour do not count. This is what ends the flood fill, since
// painted runs bring no new seeds.
bool isFillable(const engine::Image& image, int x, int y, const engine::Color4B& fill,
                const std::vector<engine::Color4B>& boundaryColors, int tolerance) {
    return readPixel(image, x, y) != fill && !isBoundary(image, x, y, boundaryColors, tolerance);
}

template <typename Channel>
void forEachColorChannel(engine::Image* image, Channel change) {
    if (!image) return;
    uint8_t* p = image->getData();
    // Testing i + 3 keeps the loop off an incomplete pixel at the end of the data.
    for (size_t i = 0; i + 3 < image->getDataLen(); i += 4) {
        for (int c = 0; c < 3; ++c) p[i + c] = change(p[i + c], p[i + 3]);
    }
}

}  // namespace

// --- points ---------------------------------------------------------------------------------

void QelGraphics::setPointColor(engine::Image* image, int x, int y, const engine::Color4B& color) {
    if (!hasPixel(image, x, y)) {
        engine::logWarning(kTag, "setPointColor: (%d, %d) is outside the picture", x, y);
        return;
    }
    writePixel(*image, x, y, color);
}

void QelGraphics::getPointColor(const engine::Image* image, int x, int y, engine::Color4B& out) {
    if (!hasPixel(image, x, y)) {
        engine::logWarning(kTag, "getPointColor: (%d, %d) is outside the picture", x, y);
        // The output is written on failure too, so callers never read an unset colour.
        out = engine::Color4B(0, 0, 0, 0);
        return;
    }
    out = readPixel(*image, x, y);
}

void QelGraphics::setImagePointColor(engine::Image* image, int x, int y,
                                     const engine::Color4B& color) {
    setPointColor(image, x, y, color);
}

void QelGraphics::getImagePointColor(const engine::Image* image, int x, int y,
                                     engine::Color4B& out) {
    getPointColor(image, x, y, out);
}

engine::Color4B QelGraphics::getImagePointColor(const engine::Image* image, int x, int y) {
    engine::Color4B color;
    getPointColor(image, x, y, color);
    return color;
}

bool QelGraphics::ccc4BEqual(const engine::Color4B& color,
                             const std::vector<engine::Color4B>& colors, int tolerance) {
    return std::any_of(colors.begin(), colors.end(), [&](const engine::Color4B& other) {
        // The tolerance covers the sum of the four differences, not each channel: with 10,
        // differences of 4, 3, 2 and 1 match, but 4, 4, 2 and 1 do not. An empty list matches
        // nothing, which leaves a fill with no boundary.
        int difference = std::abs(color.r - other.r) + std::abs(color.g - other.g) +
                         std::abs(color.b - other.b) + std::abs(color.a - other.a);
        return difference <= tolerance;
    });
}

// --- flood fill -----------------------------------------------------------------------------

void QelGraphics::fillColor(engine::Image* image, const engine::Vec2& seed,
                            const engine::Color4B& fill,
                            const std::vector<engine::Color4B>& boundaryColors, int tolerance) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        engine::logWarning(kTag, "fillColor: no picture to fill");
        return;
    }
    // NaN would pass through std::clamp unchanged, and converting it to int is undefined.
    if (!std::isfinite(seed.x) || !std::isfinite(seed.y)) {
        engine::logWarning(kTag, "fillColor: the seed is not a finite point");
        return;
    }
    auto clampInto = [](float value, int size) {
        // Clamped before the conversion, because a float beyond the int range cannot be converted.
        // With a width of 100, x 150.7 becomes 99, -3 becomes 0 and 12.9 becomes 12.
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(size - 1)));
    };
    SeedStack seeds{{clampInto(seed.x, image->getWidth()), clampInto(seed.y, image->getHeight())}};
    while (!seeds.empty()) {
        Seed current = seeds.back();
        seeds.pop_back();
        int left = 0;
        int right = 0;
        fillLine(image, current.x, current.y, fill, boundaryColors, tolerance, left, right);
        searchNewSeed(image, seeds, left, right, current.y - 1, fill, boundaryColors, tolerance);
        searchNewSeed(image, seeds, left, right, current.y + 1, fill, boundaryColors, tolerance);
    }
}

void QelGraphics::fillColor(engine::Image* image, const engine::Vec2& seed,
                            const engine::Color4B& fill, const engine::Color4B& boundaryColor,
                            int tolerance) {
    fillColor(image, seed, fill, std::vector<engine::Color4B>{boundaryColor}, tolerance);
}

void QelGraphics::fillLine(engine::Image* image, int x, int y, const engine::Color4B& fill,
                           const std::vector<engine::Color4B>& boundaryColors, int tolerance,
                           int& left, int& right) {
    if (!hasPixel(image, x, y)) {
        left = x;
        // An empty span, right before left, so searchNewSeed finds no columns to look at.
        right = x - 1;
        return;
    }
    int leftCount = 0;
    // Starts beside x without testing x itself, because a seed from searchNewSeed can be the pixel
    // just past its run. Column 0 is not painted from here.
    for (int i = x - 1; i > 0 && !isBoundary(*image, i, y, boundaryColors, tolerance); --i) {
        writePixel(*image, i, y, fill);
        ++leftCount;
    }
    int rightCount = 0;
    const int lastColumn = image->getWidth() - 1;
    // Starts at x, so a seed lying on a boundary paints nothing to the right. Only boundaries stop
    // the walk; pixels already filled are painted again and passed over.
    for (int i = x; i < lastColumn && !isBoundary(*image, i, y, boundaryColors, tolerance); ++i) {
        writePixel(*image, i, y, fill);
        ++rightCount;
    }
    // For a seed at 10 on a boundary with three pixels painted to its left, the span is 7 to 9 and
    // leaves the seed out.
    left = std::max(x - leftCount, 0);
    right = std::min(x + rightCount - 1, lastColumn);
}

void QelGraphics::searchNewSeed(const engine::Image* image, SeedStack& seeds, int left, int right,
                                int y, const engine::Color4B& fill,
                                const std::vector<engine::Color4B>& boundaryColors, int tolerance) {
    // The first and last rows get no seeds, so the fill does not spread into them, and an image of
    // two rows or fewer gets none at all.
    if (!image || y < 1 || y > image->getHeight() - 2) return;
    left = std::max(left, 0);
    right = std::min(right, image->getWidth() - 1);
    bool inRun = false;
    // One seed is enough for a run, as fillLine paints the rest of it. With columns 4 to 6 and 8
    // to 9 fillable in a span of 4 to 9, the seeds are 7 and 9.
    for (int x = left; x <= right; ++x) {
        if (isFillable(*image, x, y, fill, boundaryColors, tolerance)) {
            inRun = true;
        } else if (inRun) {
            // The run's left-going fill starts just before this pixel.
            seeds.push_back({x, y});
            inRun = false;
        }
    }
    // The run reaches the end of the span, so the seed is its last pixel here. fillLine's walk to
    // the right paints that pixel and may go on past the span.
    if (inRun) seeds.push_back({right, y});
}

// --- alpha ----------------------------------------------------------------------------------

void QelGraphics::blendAlpha(engine::Image* image) {
    // The channels arrive as int, so the product does not overflow a byte: 200 at alpha 128 gives
    // 25600 / 255, cut to 100.
    forEachColorChannel(
        image, [](int channel, int alpha) { return static_cast<uint8_t>(channel * alpha / 255); });
}

void QelGraphics::unblendAlpha(engine::Image* image) {
    forEachColorChannel(image, [](int channel, int alpha) {
        if (alpha == 0) return static_cast<uint8_t>(channel);
        // Truncation makes the round trip inexact: 100 at alpha 128 gives 199, not the 200 it came
        // from. A channel larger than its alpha would pass 255, as 200 at alpha 100 gives 510,
        // hence the limit.
        return static_cast<uint8_t>(std::min(channel * 255 / alpha, 255));
    });
}
