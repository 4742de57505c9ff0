#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

// Changes the target's colour from its present colour to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo* clone() const override;
    // A tint back to the colour this one started from; null (logged) before it has started.
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo() = default;

    Color3B _end;
    Color3B _start;
    bool _started = false;
};

}  // namespace engine
