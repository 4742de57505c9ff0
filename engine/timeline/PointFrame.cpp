/*
 * Drives a two-part node property, with both entering and blending ending in show(), which picks
 * the setter for the frame's property.
 */
#include "engine/timeline/PointFrame.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine::timeline {

PointFrame* PointFrame::create(Property property) {
    return autoreleased(new PointFrame(property));
}

void PointFrame::show(const Vec2& value) const {
    Node* node = getNode();
    // Entering a frame does not check for a node as tweenTo() does, so an unbound timeline is
    // caught here.
    if (node == nullptr) return;
    switch (_property) {
        case Property::Position:
            node->setPosition(value);
            break;
        case Property::Scale:
            node->setScale(value.x, value.y);
            break;
        case Property::RotationSkew:
            node->setRotationSkewX(value.x);
            node->setRotationSkewY(value.y);
            break;
        case Property::AnchorPoint:
            node->setAnchorPoint(value);
            break;
    }
}

void PointFrame::onEnter(Frame*, int) {
    show(_value);
}

void PointFrame::onApply(Frame* next, float percent) {
    auto* to = dynamic_cast<PointFrame*>(next);
    // A next frame of another kind or property leaves the node as it is, since blending a position
    // with a scale would mean nothing.
    if (to != nullptr && to->_property == _property) show(_value.lerp(to->_value, percent));
}

PointFrame* PointFrame::clone() const {
    auto* copy = cloneWithBase(new PointFrame(_property));
    copy->_value = _value;
    return copy;
}

}  // namespace engine::timeline
