#pragma once

#include <string>

#include "engine/timeline/Frame.h"

namespace engine::timeline {

// Reports its event name to the timeline action's frame-event reaction when playing reaches
// it; a jump that lands behind it stays quiet.
class EventFrame : public Frame {
public:
    static EventFrame* create();

    const std::string& getEvent() const { return _event; }
    void setEvent(const std::string& event) { _event = event; }

    void onEnter(Frame* next, int currentFrameIndex) override;
    EventFrame* clone() const override;

private:
    EventFrame() = default;
    std::string _event;
};

}  // namespace engine::timeline
