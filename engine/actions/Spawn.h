#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions together; its duration is the longest of theirs. Shorter ones finish early and
// then hold their end state; instants fire on the first step.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped with a warning.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return _actions; }

    Spawn* clone() const override;
    // Plays time backwards: each reversed action ends when the spawn ends, so a shorter one
    // waits first. Null (logged) when one cannot be reversed.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    float longestDuration() const;
    // `progress` outside [0, 1] (an overshooting ease) moves every action by that fraction.
    void play(double time, float progress);

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // Per action: it has reached its end (an instant: it has fired).
    std::vector<char> _finished;
};

}  // namespace engine
