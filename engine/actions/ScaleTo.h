#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target from its present scale to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    // A scale back to the scale this one started from; null (logged) before it has started.
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ScaleTo() = default;

    float _endX = 1.0f;
    float _endY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
    bool _started = false;
};

}  // namespace engine
