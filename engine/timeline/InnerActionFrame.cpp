/*
 * Stores which part of a nested animation to play and copies that choice into clones.
 */
#include "engine/timeline/InnerActionFrame.h"

#include "engine/base/Create.h"

namespace engine::timeline {

InnerActionFrame* InnerActionFrame::create() {
    return autoreleased(new InnerActionFrame());
}

void InnerActionFrame::setAnimationName(const std::string& name) {
    _animationName = name;
    // Setting an empty name switches back to the start and end indices.
    _enterWithName = !name.empty();
}

// Separate from clone() so that a subclass's own clone() can copy these private fields too.
void InnerActionFrame::copyInnerTo(InnerActionFrame* copy) const {
    copy->_innerActionType = _innerActionType;
    copy->_singleFrameIndex = _singleFrameIndex;
    copy->_startFrameIndex = _startFrameIndex;
    copy->_endFrameIndex = _endFrameIndex;
    copy->_animationName = _animationName;
    copy->_enterWithName = _enterWithName;
}

InnerActionFrame* InnerActionFrame::clone() const {
    auto* copy = cloneWithBase(new InnerActionFrame());
    copyInnerTo(copy);
    return copy;
}

}  // namespace engine::timeline
