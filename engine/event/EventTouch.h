#pragma once

#include <cstddef>
#include <vector>

#include "engine/event/Event.h"

namespace engine {

class Touch;

// A change of one or more fingers. The touches are not owned: the view keeps them alive
// for the whole dispatch.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    static constexpr size_t MAX_TOUCHES = 15;

    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return _eventCode; }
    void setEventCode(EventCode code) { _eventCode = code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _eventCode = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

}  // namespace engine
