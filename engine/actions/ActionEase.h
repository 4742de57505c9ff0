#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Wraps an interval action and bends its progress through an easing curve. It lasts as long
// as the inner action; the curve's ends are exact, so the inner action still lands on its end.
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return _inner.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

protected:
    // False (logged) for a null action.
    bool initWithAction(ActionInterval* action);
    virtual float ease(float progress) const = 0;
    // The inner action reversed, or null (logged by the inner action).
    ActionInterval* reversedInner() const { return _inner->reverse(); }

    RefPtr<ActionInterval> _inner;
};

}  // namespace engine
