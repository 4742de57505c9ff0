#pragma once

#include <functional>

#include "engine/actions/Action.h"

// Calls back once per frame, `times` times or forever: the pace of a repeat with no interval.
class QelEveryFrame : public engine::Action {
public:
    static constexpr int kForever = -1;

    static QelEveryFrame* create(int times, std::function<void()> callback);

    QelEveryFrame* clone() const override;
    QelEveryFrame* reverse() const override;
    bool isDone() const override { return _times != kForever && _calls >= _times; }
    void startWithTarget(engine::Node* target) override;
    void step(float dt) override;

private:
    QelEveryFrame(int times, std::function<void()> callback);

    int _times;
    int _calls = 0;
    std::function<void()> _callback;
};
