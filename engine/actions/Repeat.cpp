/*
 * Builds a serial action from one inner action and a pass count. Starting, stepping and stopping
 * are inherited, so only construction, copying and reversal live here.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        logError("Action", "Repeat needs an action");
        return nullptr;
    }
    auto* repeat = autoreleased(new Repeat(action, times));
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : SerialAction({RefPtr<FiniteTimeAction>(action)}, times), _times(times) {}

FiniteTimeAction* Repeat::getInnerAction() const {
    // The chain holds exactly one action, because create turns null away before constructing;
    // front() depends on that.
    return _chain.getActions().front().get();
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = getInnerAction()->clone();
    return copy ? withSameTag(create(copy, _times)) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = getInnerAction()->reverse();
    return reversed ? create(reversed, _times) : nullptr;
}

}  // namespace engine
