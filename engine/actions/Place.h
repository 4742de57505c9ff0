#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/math/Vec2.h"

namespace engine {

// Puts the target at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    // Puts the target back where it was when this one started; null (logged) before that.
    Place* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Place() = default;

    Vec2 _position;
    Vec2 _previous;
    bool _started = false;
};

}  // namespace engine
