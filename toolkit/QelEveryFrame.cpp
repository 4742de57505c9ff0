/*
 * Counts frames and ignores their length; starting on a target resets the count, so the action can
 * run again.
 */
#include "toolkit/QelEveryFrame.h"

#include <utility>

#include "engine/base/Create.h"

QelEveryFrame* QelEveryFrame::create(int times, std::function<void()> callback) {
    return engine::autoreleased(new QelEveryFrame(times, std::move(callback)));
}

QelEveryFrame::QelEveryFrame(int times, std::function<void()> callback)
    : _times(times), _callback(std::move(callback)) {}

QelEveryFrame* QelEveryFrame::clone() const {
    return withSameTag(create(_times, _callback));
}

QelEveryFrame* QelEveryFrame::reverse() const {
    return create(_times, _callback);
}

void QelEveryFrame::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    _calls = 0;
}

void QelEveryFrame::step(float) {
    if (isDone()) return;
    // Counted before the call, so isDone() is already true inside the last callback. With zero
    // times, none is made.
    ++_calls;
    if (_callback) _callback();
}
