#pragma once

#include <vector>

#include "engine/2d/sprites/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/TrianglesCommand.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows part of a sprite by a percentage. BAR: a rectangle that grows from the midpoint
// (0..1 in the sprite's box; (0, y) grows from the left) along the axes whose bar change
// rate is 1 (an axis with rate 0 is always shown whole). RADIAL: a sector swept clockwise
// from twelve o'clock around the midpoint. Reverse direction grows a bar from the other
// side and sweeps a sector anticlockwise. The content size is the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    virtual bool initWithSprite(Sprite* sprite);

    Type getType() const { return _type; }
    void setType(Type type);
    float getPercentage() const { return _percentage; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);
    bool isReverseDirection() const { return _reverse; }
    void setReverseDirection(bool reverse);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    void setBarChangeRate(const Vec2& rate);

    // Colour and opacity are those of the sprite.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ProgressTimer() = default;

private:
    // A point of the sprite's quad at (u, v) in 0..1 (bilinear in position, colour, texture).
    V3F_C4B_T2F pointAt(const V3F_C4B_T2F_Quad& quad, float u, float v) const;
    void buildBar(const V3F_C4B_T2F_Quad& quad);
    void buildRadial(const V3F_C4B_T2F_Quad& quad);

    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    bool _reverse = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 1.0f};
    std::vector<V3F_C4B_T2F> _verts;
    std::vector<uint16_t> _indices;
    TrianglesCommand _command;
};

}  // namespace engine
