#include "tests/support/LogicGLView.h"

LogicGLView* LogicGLView::create(float frameWidth, float frameHeight) {
    auto* view = new LogicGLView();
    view->setFrameSize(frameWidth, frameHeight);
    view->autorelease();
    return view;
}
