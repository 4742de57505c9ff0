/*
 * Keeps one inner action in an endless chain and drives it by absolute time. Starting zeroes the
 * running total, and each step adds to it and seeks the chain there.
 */
#include "engine/actions/RepeatForever.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        logError("Action", "RepeatForever needs an action");
        return nullptr;
    }
    auto* repeat = autoreleased(new RepeatForever(action));
    return repeat;
}

RepeatForever::RepeatForever(FiniteTimeAction* action)
    : _chain({RefPtr<FiniteTimeAction>(action)}, ActionChain::kEndless) {}

RepeatForever* RepeatForever::clone() const {
    FiniteTimeAction* copy = getInnerAction()->clone();
    return copy ? withSameTag(create(copy)) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* reversed = getInnerAction()->reverse();
    return reversed ? create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _chain.start(target);
}

void RepeatForever::stop() {
    // The chain is stopped first, while the base class still has its target.
    _chain.stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    // A negative, NaN or infinite delta adds nothing, so one bad frame cannot spoil the total; the
    // chain is still sought.
    if (std::isfinite(dt) && dt > 0.0f) _elapsed += dt;
    _chain.seek(_elapsed);
}

}  // namespace engine
