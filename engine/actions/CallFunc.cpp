/*
 * Runs a stored std::function from update; clone and reverse each hand a copy of it to create.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Create.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = autoreleased(new CallFunc());
    action->_function = std::move(function);
    return action;
}

CallFunc* CallFunc::clone() const {
    return withSameTag(create(_function));
}

CallFunc* CallFunc::reverse() const {
    return create(_function);
}

void CallFunc::update(float progress) {
    // Calling an empty std::function would throw, so it is skipped.
    if (_function) _function();
}

}  // namespace engine
