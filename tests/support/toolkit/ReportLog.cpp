/*
 * Turns the callbacks of toolkit nodes into one ordered list of names. Each listening method
 * installs handlers that pass through add, so reports from several nodes sharing a log stay in the
 * order they came.
 */
#include "tests/support/toolkit/ReportLog.h"

#include <algorithm>

void ReportLog::add(const std::string& name, const QelTouchEvent* event) {
    names.push_back(name);
    // Copied, so tests can read it after the callback. A report without an event, such as a
    // selection, leaves the previous one in place.
    if (event != nullptr) lastEvent = *event;
}

int ReportLog::count(const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

void ReportLog::listenForClicks(QelBase* base, bool withDoubleClick, bool accept) {
    base->setOnTouchAble([this, accept](engine::Node*, QelTouchEvent* event) {
        // Logged before the answer, so a refused touch still shows up as "touchAble".
        add("touchAble", event);
        return accept;
    });
    base->setOnClick([this](engine::Node*, QelTouchEvent* event) { add("click", event); });
    if (withDoubleClick) {
        base->setOnDoubleClick(
            [this](engine::Node*, QelTouchEvent* event) { add("doubleClick", event); });
    }
    base->setOnTouchEnded([this](engine::Node*, QelTouchEvent* event) { add("ended", event); });
    base->setOnTouchCancelled(
        [this](engine::Node*, QelTouchEvent* event) { add("cancelled", event); });
}

void ReportLog::listenForMoves(QelBase* base) {
    base->setOnWillMoveTo([this](engine::Node*, QelTouchEvent* event) {
        // Always accepts, so this log never holds a move back.
        add("willMoveTo", event);
        return true;
    });
    base->setOnMoving([this](engine::Node*, QelTouchEvent* event) { add("moving", event); });
    base->setOnMoveEnded([this](engine::Node*, QelTouchEvent* event) { add("moveEnded", event); });
}

void ReportLog::listenForSelection(QelBase* base) {
    base->setOnSelected([this](engine::Node*, bool selected) {
        add(selected ? "selected" : "deselected", nullptr);
    });
}
