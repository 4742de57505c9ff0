/*
 * Supplies the vertical kind of scroll layer: its creation functions and the scroll position that
 * belongs to an item. Laying out the items is left to the shared createLaidOut.
 */
#include "toolkit/QelVScrollLayer.h"

#include <algorithm>

#include "engine/base/Create.h"

QelVScrollLayer* QelVScrollLayer::create() {
    return engine::initAndAutorelease(new QelVScrollLayer());
}

QelVScrollLayer* QelVScrollLayer::create(const Items& items, const engine::Rect& scrollRect,
                                         std::optional<engine::Rect> touchRect, bool lazyLoad,
                                         uint8_t effectOpacity, const engine::Color3B& effectColor,
                                         bool clickAble, bool itemTouchRects, bool clip,
                                         float spacing, float margin) {
    return createLaidOut<QelVScrollLayer>(items, scrollRect, touchRect, lazyLoad, effectOpacity,
                                          effectColor, clickAble, itemTouchRects, clip, spacing,
                                          margin);
}

// Adds length and spacing for the items up to and including index, then scales and caps the sum.
// Lengths 100 and 80 with spacing 10 and scale 1 give 200 for index 1, or 150 if that is the
// maximum position. An index past the end sums the whole list.
float QelVScrollLayer::getItemScrollPosition(int index) {
    float sum = 0.0f;
    for (int i = 0; i <= index && i < getItemCount(); ++i) {
        sum += itemLength(getItem(i)) + getItemSpacing();
    }
    return std::min(sum * axisScale(), getMaxPosition());
}
