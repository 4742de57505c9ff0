/*
 * Builds delays that carry nothing but a duration, so reversing one just makes another of the same
 * length.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = autoreleased(new DelayTime());
    action->initWithDuration(duration);
    return action;
}

DelayTime* DelayTime::clone() const {
    return withSameTag(create(_duration));
}

DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

}  // namespace engine
