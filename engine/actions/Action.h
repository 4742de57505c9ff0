#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. The action manager calls `step` once per frame with the frame's
// delta; interval actions turn that into `update(progress)` with progress in [0, 1].
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, unstarted copy with the same parameters and tag.
    virtual Action* clone() const = 0;
    // The opposite action (a move by (-dx, -dy), a fade back, a sequence in reverse order).
    virtual Action* reverse() const = 0;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) {}
    virtual void update(float progress) {}

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // Gives `copy` this action's tag; passes null through, so `clone` can return it directly.
    template <typename T>
    T* withSameTag(T* copy) const {
        if (copy) copy->setTag(_tag);
        return copy;
    }

    // Actions that go to an absolute value reverse by going back to where they started, so they
    // need to have started; false, with an error naming `action`, when not.
    static bool startedForReverse(bool started, const char* action);

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float _duration = 0.0f;
};

}  // namespace engine
