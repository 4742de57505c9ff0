#include "engine/actions/RemoveSelf.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    auto* action = autoreleased(new RemoveSelf());
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return withSameTag(create());
}

ActionInstant* RemoveSelf::reverse() const {
    logError("Action", "RemoveSelf cannot be reversed");
    return nullptr;
}

void RemoveSelf::update(float progress) {
    // The action manager holds the target, so it outlives its removal from the parent.
    if (_target && _target->getParent()) _target->removeFromParentAndCleanup(true);
}

}  // namespace engine
