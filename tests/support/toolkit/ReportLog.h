#pragma once

#include <string>
#include <vector>

#include "toolkit/QelBase.h"
#include "toolkit/QelTouchEvent.h"

// Records the reports of toolkit nodes by name ("click", "moving", ...), in order, with
// the last event's fields.
class ReportLog {
public:
    // Touch-able (answering `accept`), click, double click, touch ended and cancelled.
    void listenForClicks(QelBase* base, bool withDoubleClick = true, bool accept = true);
    // Will-move-to (accepting), moving and move ended.
    void listenForMoves(QelBase* base);
    void listenForSelection(QelBase* base);

    void add(const std::string& name, const QelTouchEvent* event);
    int count(const std::string& name) const;
    void clear() { names.clear(); }

    std::vector<std::string> names;
    QelTouchEvent lastEvent;
};
