/*
 * Builds the view and gives it its frame size before handing it out.
 */
#include "tests/support/LogicGLView.h"

#include "engine/base/Create.h"

LogicGLView* LogicGLView::create(float frameWidth, float frameHeight) {
    auto* view = engine::autoreleased(new LogicGLView());
    view->setFrameSize(frameWidth, frameHeight);
    return view;
}
