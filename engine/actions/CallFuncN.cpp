#include "engine/actions/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->_function = std::move(function);
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const {
    return withSameTag(create(_function));
}

CallFuncN* CallFuncN::reverse() const {
    return create(_function);
}

void CallFuncN::update(float progress) {
    if (_function) _function(_target);
}

}  // namespace engine
