/*
 * Computes shapes into RGBA pixel buffers and turns each buffer into a cached texture. Both
 * painters work out a colour per pixel, write it multiplied by its alpha and finish in the same
 * caching step, which yields null if the image cannot be built.
 */
#include "hosts/common/DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace host {

namespace {

using engine::Color3B;

// Signed distance from the pixel centre to a rounded box filling the picture.
float roundedBoxDistance(float x, float y, float width, float height, float radius) {
    // Negative inside, zero on the border, positive outside. For a 102 pixel square with radius
    // 25, the centre gives -26 on both axes and so -26 - 25 = -51, while the middle of a side
    // gives 25 - 25 = 0.
    const float qx = std::fabs(x - width / 2.0f) - (width / 2.0f - radius);
    const float qy = std::fabs(y - height / 2.0f) - (height / 2.0f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Colour is scaled by alpha as the buffer is declared premultiplied in cache. A channel of 200 at
// half coverage is stored as 100.
void putPremultiplied(std::vector<uint8_t>& pixels, size_t at, const Color3B& color, float alpha) {
    pixels[at] = static_cast<uint8_t>(std::lround(color.r * alpha));
    pixels[at + 1] = static_cast<uint8_t>(std::lround(color.g * alpha));
    pixels[at + 2] = static_cast<uint8_t>(std::lround(color.b * alpha));
    pixels[at + 3] = static_cast<uint8_t>(std::lround(255.0f * alpha));
}

engine::Texture2D* cache(const std::string& key, const std::vector<uint8_t>& pixels, int width,
                         int height) {
    auto* image = new engine::Image();
    engine::Texture2D* texture = nullptr;
    if (image->initWithRawData(pixels.data(), width, height, true)) {
        texture = engine::TextureCache::getInstance()->addImage(image, key);
    }
    // Drops the reference held since new, whether or not a texture was made.
    image->release();
    return texture;
}

}  // namespace

Color3B DemoPictures::outlineOf(const Color3B& fill) {
    // The fraction is cut off, not rounded: 255 becomes 165.
    auto darker = [](uint8_t channel) { return static_cast<uint8_t>(channel * 0.65f); };
    return {darker(fill.r), darker(fill.g), darker(fill.b)};
}

engine::Texture2D* DemoPictures::roundedBox(const std::string& key, int width, int height,
                                            float radius, const Color3B& fill, float outlineWidth) {
    const Color3B outline = outlineOf(fill);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One pixel of margin keeps the edge clean when the picture is scaled.
            const float d =
                roundedBoxDistance(x - 0.5f, y - 0.5f, width - 2.0f, height - 2.0f, radius - 1.0f);
            // Coverage falls from 1 to 0 across one pixel centred on the border. Pixels with none
            // stay at the buffer's initial zero, fully transparent.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            // Distances inside are negative, so a width of 4 takes in -0.5 to -3.5, four pixels
            // along a straight side; -4.5 is already fill.
            const bool inOutline = d > -outlineWidth;
            putPremultiplied(pixels, (static_cast<size_t>(y) * width + x) * 4,
                             inOutline ? outline : fill, coverage);
        }
    }
    return cache(key, pixels, width, height);
}

engine::Texture2D* DemoPictures::stripes(const std::string& key, int size, const Color3B& first,
                                         const Color3B& second, int stripeWidth) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The sum x + y is constant along a diagonal. With a width of 8, sums 0 to 7 get the
            // first colour and 8 to 15 the second. The lower bound of 1 prevents a division by
            // zero.
            const bool odd = ((x + y) / std::max(1, stripeWidth)) % 2 == 1;
            putPremultiplied(pixels, (static_cast<size_t>(y) * size + x) * 4, odd ? second : first,
                             1.0f);
        }
    }
    return cache(key, pixels, size, size);
}

}  // namespace host
