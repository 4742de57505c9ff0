/*
 * Hides the target when update runs, not when the action is created.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = autoreleased(new Hide());
    return action;
}

Hide* Hide::clone() const {
    return withSameTag(create());
}

ActionInstant* Hide::reverse() const {
    // Earlier visibility is not recorded; the reverse is a plain Show.
    return Show::create();
}

void Hide::update(float progress) {
    if (_target) _target->setVisible(false);
}

}  // namespace engine
