/*
 * Turns the target's visibility on whatever the progress is; reversing yields a Hide, not a return
 * to the visibility the target had before.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = autoreleased(new Show());
    return action;
}

Show* Show::clone() const {
    return withSameTag(create());
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float progress) {
    if (_target) _target->setVisible(true);
}

}  // namespace engine
