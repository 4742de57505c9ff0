#pragma once

#include "engine/actions/SerialAction.h"

namespace engine {

// Runs an action a number of times in a row, restarting it each time (so an instant inside a
// repeated sequence fires once per pass). Its duration is the action's times the count.
class Repeat : public SerialAction {
public:
    // Null (logged) when `action` is null; 0 times completes on the first step.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* getInnerAction() const;
    unsigned int getTimes() const { return _times; }

    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned int times);

    unsigned int _times;
};

}  // namespace engine
