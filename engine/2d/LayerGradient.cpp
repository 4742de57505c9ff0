/*
 * Computes the four corner colours of a rectangle so that colour and opacity run in a straight
 * line from a start to an end value along a direction. The init overloads end in the
 * three-argument initWithColor, which stores the gradient values and then starts the base layer
 * with a neutral colour. updateColor later projects the corner positions in _verts onto the
 * direction and hands each blended result to setCornerColor.
 */
#include "engine/2d/LayerGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}

}  // namespace

LayerGradient* LayerGradient::create() {
    return initAndAutorelease(new LayerGradient());
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return initAndAutorelease(new LayerGradient(), [&](LayerGradient* layer) {
        return layer->initWithColor(start, end);
    });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end,
                                     const Vec2& direction) {
    return initAndAutorelease(new LayerGradient(), [&](LayerGradient* layer) {
        return layer->initWithColor(start, end, direction);
    });
}

bool LayerGradient::init() {
    return initWithColor(Color4B::TRANSPARENT_BLACK, Color4B::TRANSPARENT_BLACK);
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    _startColor = Color3B(start);
    _endColor = Color3B(end);
    _startOpacity = start.a;
    _endOpacity = end.a;
    setVector(direction);
    // Opaque white is neutral here: updateColor multiplies by the displayed colour and opacity, so
    // 255 leaves the gradient's own values as they are.
    return LayerColor::initWithColor(Color4B(255, 255, 255, 255));
}

void LayerGradient::setVector(const Vec2& direction) {
    if (direction.lengthSquared() > 0.0f) _direction = direction.getNormalized();
}

void LayerGradient::updateColor() {
    // Each corner's place along the direction, from 0 (start) to 1 (end).
    Vec2 centre(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    float along[4];
    float reach = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        Vec2 corner(_verts[i].vertices.x, _verts[i].vertices.y);
        along[i] = (corner - centre).dot(_direction);
        // The farthest corner sets the scale, so the outermost corners land exactly on 0 and 1.
        // For a 200 x 100 layer and (0, -1), the top gives -50, the bottom 50 and reach is 50,
        // hence t = 0 and t = 1.
        reach = std::max(reach, std::fabs(along[i]));
    }
    float layerOpacity = _displayedOpacity / 255.0f;
    for (size_t i = 0; i < 4; ++i) {
        // A layer without size has reach 0; it takes the start colour instead of dividing by zero.
        float t = reach > 0.0f ? 0.5f + 0.5f * along[i] / reach : 0.0f;
        Color3B color(mix(_startColor.r, _endColor.r, t), mix(_startColor.g, _endColor.g, t),
                      mix(_startColor.b, _endColor.b, t));
        Color3B tint = _displayedColor;
        color = Color3B(static_cast<uint8_t>(color.r * tint.r / 255),
                        static_cast<uint8_t>(color.g * tint.g / 255),
                        static_cast<uint8_t>(color.b * tint.b / 255));
        float opacity = mix(_startOpacity, _endOpacity, t) / 255.0f * layerOpacity;
        setCornerColor(i, color, opacity);
    }
}

}  // namespace engine
