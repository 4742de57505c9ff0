#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        logError("Action", "Repeat needs an action");
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : _chain({RefPtr<FiniteTimeAction>(action)}, times), _times(times) {
    initWithDuration(static_cast<float>(_chain.estimatedDuration()));
}

FiniteTimeAction* Repeat::getInnerAction() const { return _chain.getActions().front().get(); }

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = getInnerAction()->clone();
    return copy ? withSameTag(create(copy, _times)) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = getInnerAction()->reverse();
    return reversed ? create(reversed, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _chain.start(target);
}

void Repeat::stop() {
    _chain.stop();
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    advanceElapsed(dt);
    seek(clampedElapsed());
}

void Repeat::update(float progress) { seek(static_cast<double>(progress) * _duration); }

void Repeat::seek(double time) {
    _chain.seek(time);
    _duration = static_cast<float>(_chain.estimatedDuration());
}

}  // namespace engine
