#pragma once

#include "engine/director/GLView.h"

// A view without GL: documents are built and animated, never drawn, so the tool runs on
// machines without a GPU and gives the same answer everywhere.
class DocumentView : public engine::GLView {
public:
    // Autoreleased.
    static DocumentView* create(float frameWidth, float frameHeight);

    bool isOpenGLReady() const override { return false; }
    void swapBuffers() override {}

private:
    DocumentView() = default;
};
