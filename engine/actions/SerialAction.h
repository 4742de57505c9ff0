#pragma once

#include <vector>

#include "engine/actions/ActionChain.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

// An interval action that plays actions one after another along an ActionChain; the common
// part of Sequence and Repeat. Stepping passes the exact elapsed seconds to the chain; an
// ease wrapped around it passes its eased progress.
class SerialAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float progress) override;

protected:
    SerialAction(std::vector<RefPtr<FiniteTimeAction>> actions, size_t passes);

    ActionChain _chain;

private:
    void seek(double time);
};

}  // namespace engine
