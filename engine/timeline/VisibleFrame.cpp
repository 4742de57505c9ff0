/*
 * Applies the stored visibility once, when the timeline enters the key frame, and does nothing
 * while no node is bound; a clone carries the same flag.
 */
#include "engine/timeline/VisibleFrame.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine::timeline {

VisibleFrame* VisibleFrame::create() {
    return autoreleased(new VisibleFrame());
}

void VisibleFrame::onEnter(Frame*, int) {
    if (Node* node = getNode()) node->setVisible(_visible);
}

VisibleFrame* VisibleFrame::clone() const {
    auto* copy = cloneWithBase(new VisibleFrame());
    copy->_visible = _visible;
    return copy;
}

}  // namespace engine::timeline
