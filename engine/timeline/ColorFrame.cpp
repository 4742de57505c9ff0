/*
 * Sets a colour on the bound node when the frame is entered and mixes it channel by channel with
 * the next frame's colour in between.
 */
#include "engine/timeline/ColorFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine::timeline {

namespace {

uint8_t blend(uint8_t from, uint8_t to, float percent) {
    // The clamp catches easings that overshoot: 200 to 250 at 1.2 gives 260, which is stored as
    // 255.
    const long value = std::lround(from + (to - from) * percent);
    return static_cast<uint8_t>(std::clamp(value, 0L, 255L));
}

}  // namespace

ColorFrame* ColorFrame::create() {
    return autoreleased(new ColorFrame());
}

void ColorFrame::onEnter(Frame*, int) {
    if (Node* node = getNode()) node->setColor(_color);
}

void ColorFrame::onApply(Frame* next, float percent) {
    auto* to = dynamic_cast<ColorFrame*>(next);
    if (to == nullptr) return;
    // tweenTo() has already checked that there is a node.
    getNode()->setColor(Color3B(blend(_color.r, to->_color.r, percent),
                                blend(_color.g, to->_color.g, percent),
                                blend(_color.b, to->_color.b, percent)));
}

ColorFrame* ColorFrame::clone() const {
    auto* copy = cloneWithBase(new ColorFrame());
    copy->_color = _color;
    return copy;
}

}  // namespace engine::timeline
