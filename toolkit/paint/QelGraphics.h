#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Image;
}

// Pixel operations on images of 8-bit RGBA pixels stored row by row (top row first):
// point colours, colour comparison with a tolerance, a scanline flood fill and alpha
// premultiplication. Points outside the image are refused with a log line.
class QelGraphics {
public:
    struct Seed {
        int x;
        int y;
    };
    using SeedStack = std::vector<Seed>;

    static void setPointColor(engine::Image* image, int x, int y, const engine::Color4B& color);
    static void getPointColor(const engine::Image* image, int x, int y, engine::Color4B& out);
    static void setImagePointColor(engine::Image* image, int x, int y,
                                   const engine::Color4B& color);
    static void getImagePointColor(const engine::Image* image, int x, int y, engine::Color4B& out);
    // Transparent black outside the image.
    static engine::Color4B getImagePointColor(const engine::Image* image, int x, int y);

    // True when some colour of the list differs by at most `tolerance` (|dR|+|dG|+|dB|+|dA|).
    static bool ccc4BEqual(const engine::Color4B& color, const std::vector<engine::Color4B>& colors,
                           int tolerance);

    // Fills from the seed up to pixels near a boundary colour. The outermost row and column
    // on each side are never painted.
    static void fillColor(engine::Image* image, const engine::Vec2& seed,
                          const engine::Color4B& fill,
                          const std::vector<engine::Color4B>& boundaryColors, int tolerance);
    static void fillColor(engine::Image* image, const engine::Vec2& seed,
                          const engine::Color4B& fill, const engine::Color4B& boundaryColor,
                          int tolerance);
    // Paints the run through (x, y) up to boundaries; answers its first and last columns.
    static void fillLine(engine::Image* image, int x, int y, const engine::Color4B& fill,
                         const std::vector<engine::Color4B>& boundaryColors, int tolerance,
                         int& left, int& right);
    // Pushes one seed per fillable run of row y between left and right.
    static void searchNewSeed(const engine::Image* image, SeedStack& seeds, int left, int right,
                              int y, const engine::Color4B& fill,
                              const std::vector<engine::Color4B>& boundaryColors, int tolerance);

    // Red, green and blue times alpha / 255 (truncated).
    static void blendAlpha(engine::Image* image);
    // Red, green and blue divided by alpha / 255 (truncated); alpha 0 is left alone.
    static void unblendAlpha(engine::Image* image);
};
