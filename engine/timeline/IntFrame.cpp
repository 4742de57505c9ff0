/*
 * Shows a whole number as the node's opacity or z-order, either as stored on entering or blended
 * on the way to the next frame.
 */
#include "engine/timeline/IntFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine::timeline {

IntFrame* IntFrame::create(Property property) {
    return autoreleased(new IntFrame(property));
}

void IntFrame::show(int value) const {
    Node* node = getNode();
    if (node == nullptr) return;
    if (_property == Property::Alpha) {
        // Without the clamp the cast would wrap, turning 260 into 4.
        node->setOpacity(static_cast<uint8_t>(std::clamp(value, 0, 255)));
    } else if (node->getLocalZOrder() != value) {
        node->setLocalZOrder(value);
    }
}

void IntFrame::onEnter(Frame*, int) {
    show(_value);
}

void IntFrame::onApply(Frame* next, float percent) {
    auto* to = dynamic_cast<IntFrame*>(next);
    if (to == nullptr || to->_property != _property) return;
    // Rounds to the nearest whole number, so 10 to 15 at 0.5 gives 12.5 and shows 13.
    show(static_cast<int>(std::lround(_value + (to->_value - _value) * percent)));
}

IntFrame* IntFrame::clone() const {
    auto* copy = cloneWithBase(new IntFrame(_property));
    copy->_value = _value;
    return copy;
}

}  // namespace engine::timeline
