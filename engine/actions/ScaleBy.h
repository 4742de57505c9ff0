#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Multiplies the target's x and y scales by the given factors over the duration.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // Scales by the inverse factors; null (logged) when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ScaleBy() = default;

    float _factorX = 1.0f;
    float _factorY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
};

}  // namespace engine
