/*
 * Creates a view with its frame size already set; callers retain it to keep it.
 */
#include "tools/scene-doc/DocumentView.h"

#include "engine/base/Create.h"

DocumentView* DocumentView::create(float frameWidth, float frameHeight) {
    auto* view = engine::autoreleased(new DocumentView());
    view->setFrameSize(frameWidth, frameHeight);
    return view;
}
