/*
 * Holds the target bookkeeping shared by actions: starting sets both target pointers, while
 * stopping clears only the current one, keeping the original.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

bool Action::startedForReverse(bool started, const char* action) {
    if (!started) logError("Action", "%s can be reversed only once it has started", action);
    return started;
}

}  // namespace engine
