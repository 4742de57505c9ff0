/*
 * Passes the action's target to a stored callback, which clone and reverse copy into a new action.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/base/Create.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = autoreleased(new CallFuncN());
    action->_function = std::move(function);
    return action;
}

CallFuncN* CallFuncN::clone() const {
    return withSameTag(create(_function));
}

CallFuncN* CallFuncN::reverse() const {
    // Unlike clone, this does not carry the tag over.
    return create(_function);
}

void CallFuncN::update(float progress) {
    if (_function) _function(_target);
}

}  // namespace engine
