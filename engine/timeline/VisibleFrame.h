#pragma once

#include "engine/timeline/Frame.h"

namespace engine::timeline {

// Shows or hides the node; visibility never blends.
class VisibleFrame : public Frame {
public:
    static VisibleFrame* create();

    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

    void onEnter(Frame* next, int currentFrameIndex) override;
    VisibleFrame* clone() const override;

private:
    VisibleFrame() = default;
    bool _visible = true;
};

}  // namespace engine::timeline
