#pragma once

#include "engine/timeline/InnerActionFrame.h"

// Plays a nested document's own timeline when the outer timeline reaches the frame, never
// past the outer timeline's end.
class QelInnerActionFrame : public engine::timeline::InnerActionFrame {
public:
    static QelInnerActionFrame* create();

    void onEnter(engine::timeline::Frame* next, int currentFrameIndex) override;
    QelInnerActionFrame* clone() const override;

private:
    QelInnerActionFrame() = default;
};
