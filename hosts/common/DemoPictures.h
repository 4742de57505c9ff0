#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Texture2D;
}

namespace host {

// Pictures the demo paints itself while no content files exist: flat pastel shapes with an
// outline of a darker shade, anti-aliased, premultiplied. Each becomes the texture cached
// under its key (replacing an older one of that key).
class DemoPictures {
public:
    // A rounded box `width` x `height` pixels; a radius of half the side gives a disc.
    static engine::Texture2D* roundedBox(const std::string& key, int width, int height,
                                         float radius, const engine::Color3B& fill,
                                         float outlineWidth);
    // Diagonal stripes of two colours.
    static engine::Texture2D* stripes(const std::string& key, int size,
                                      const engine::Color3B& first, const engine::Color3B& second,
                                      int stripeWidth);
    // The fill's hue, about a third darker: the outline colour of the art direction.
    static engine::Color3B outlineOf(const engine::Color3B& fill);
};

}  // namespace host
