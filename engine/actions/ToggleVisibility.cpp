/*
 * Inverts the target's present visibility on every update, so the result depends on how often
 * update runs: a second call undoes the first. Clones keep the tag.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
    auto* action = autoreleased(new ToggleVisibility());
    return action;
}

ToggleVisibility* ToggleVisibility::clone() const {
    return withSameTag(create());
}

ActionInstant* ToggleVisibility::reverse() const {
    return ToggleVisibility::create();
}

void ToggleVisibility::update(float progress) {
    if (_target) _target->setVisible(!_target->isVisible());
}

}  // namespace engine
