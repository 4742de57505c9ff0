#pragma once

#include <vector>

#include "engine/actions/SerialAction.h"

namespace engine {

// Runs actions one after another; its duration is the sum of theirs. An instant inside fires on
// the step that completes the action before it (a leading one on the first step), and the part
// of a step left over when one action ends goes to the next.
class Sequence : public SerialAction {
public:
    // Null entries are skipped with a warning (a failed reverse, say).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return _chain.getActions(); }

    Sequence* clone() const override;
    // The reversed actions in reverse order; null (logged) when one cannot be reversed.
    Sequence* reverse() const override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
        : SerialAction(std::move(actions), 1) {}
};

}  // namespace engine
