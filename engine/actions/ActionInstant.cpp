/*
 * The fallbacks for copying and reversing an instant; callers must test for null, as
 * action_list::transformAll does.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"

namespace engine {

ActionInstant* ActionInstant::clone() const {
    logError("Action", "this instant action cannot be copied");
    return nullptr;
}

ActionInstant* ActionInstant::reverse() const {
    logError("Action", "this instant action cannot be reversed");
    return nullptr;
}

}  // namespace engine
