#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine::action_list {

// The non-null entries of `actions`, retained; each null one is reported for `owner`.
inline std::vector<RefPtr<FiniteTimeAction>> retainAll(
    const std::vector<FiniteTimeAction*>& actions, const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        } else {
            logWarning("Action", "%s: skipping a null action", owner);
        }
    }
    return kept;
}

// Copies (`clone`) or reverses every entry; an empty result when any one fails.
template <typename Transform>
std::vector<FiniteTimeAction*> transformAll(const std::vector<RefPtr<FiniteTimeAction>>& actions,
                                            Transform transform) {
    std::vector<FiniteTimeAction*> result;
    result.reserve(actions.size());
    for (const auto& action : actions) {
        FiniteTimeAction* transformed = transform(action.get());
        if (!transformed) return {};
        result.push_back(transformed);
    }
    return result;
}

}  // namespace engine::action_list
