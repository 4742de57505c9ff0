#pragma once

#include "engine/director/GLView.h"

// A view without GL for logic tests: it has a frame size and a design resolution, so
// geometry and touches behave as on a device, but the director never draws into it.
class LogicGLView : public engine::GLView {
public:
    // Autoreleased.
    static LogicGLView* create(float frameWidth, float frameHeight);

    bool isOpenGLReady() const override { return false; }
    void swapBuffers() override { ++_swapCount; }
    unsigned int getSwapCount() const { return _swapCount; }

private:
    LogicGLView() = default;
    unsigned int _swapCount = 0;
};
