#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for a while; the gap in a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float progress) override {}

protected:
    DelayTime() = default;
};

}  // namespace engine
