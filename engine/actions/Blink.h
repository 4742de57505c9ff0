#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the target a number of times (hidden for the first half of each blink, shown for the
// second); when it stops, the target gets back the visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Blink() = default;

    int _blinks = 0;
    bool _originalVisible = true;
};

}  // namespace engine
