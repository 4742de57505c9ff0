/*
 * Builds a single-pass serial action from a list, and copies or reverses it by transforming each
 * entry. Playback itself is inherited.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/actions/ActionList.h"
#include "engine/base/Create.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = autoreleased(new Sequence(action_list::retainAll(actions, "Sequence")));
    return sequence;
}

Sequence* Sequence::clone() const {
    auto copies =
        action_list::transformAll(getActions(), [](FiniteTimeAction* a) { return a->clone(); });
    // A differing count means some action gave no copy, and a partial sequence is not returned.
    if (copies.size() != getActions().size()) return nullptr;
    return withSameTag(create(copies));
}

Sequence* Sequence::reverse() const {
    auto reversed =
        action_list::transformAll(getActions(), [](FiniteTimeAction* a) { return a->reverse(); });
    if (reversed.size() != getActions().size()) {
        logError("Action", "Sequence: an action in it cannot be reversed");
        return nullptr;
    }
    // Each action is already reversed; now the order flips too, so A, B, C plays as C, B, A
    // reversed.
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

}  // namespace engine
