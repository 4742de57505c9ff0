#pragma once

#include <string>

#include "engine/2d/sprites/Sprite.h"

namespace engine {
class Renderer;
class Texture2D;
}  // namespace engine

// A brush stamp: a sprite with no parent that a pen places and draws into whatever render
// texture is open. The renderer copies every quad when it is queued, so one sprite may be
// drawn again and again before anything renders; in immediate mode the render texture's
// group draws the copies when it closes (its framebuffer is bound only then, so the stamp
// must go through the renderer rather than straight to GL).
class QelPenSprite : public engine::Sprite {
public:
    // Null (with a log line) when the picture cannot be loaded.
    static QelPenSprite* create(const std::string& file);
    static QelPenSprite* createWithTexture(engine::Texture2D* texture);

    // Draws the stamp at its own position, rotation and scale into the open target.
    void stampInto(engine::Renderer* renderer);

protected:
    QelPenSprite() = default;
};
