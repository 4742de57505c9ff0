#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->_function = std::move(function);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return withSameTag(create(_function));
}

CallFunc* CallFunc::reverse() const {
    return create(_function);
}

void CallFunc::update(float progress) {
    if (_function) _function();
}

}  // namespace engine
