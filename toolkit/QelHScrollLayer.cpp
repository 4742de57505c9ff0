/*
 * Makes horizontal lists, either bare or filled and laid out in one call through the helper shared
 * with the base scroll layer.
 */
#include "toolkit/QelHScrollLayer.h"

#include "engine/base/Create.h"

QelHScrollLayer* QelHScrollLayer::create() {
    return engine::initAndAutorelease(new QelHScrollLayer());
}

QelHScrollLayer* QelHScrollLayer::create(const Items& items, const engine::Rect& scrollRect,
                                         std::optional<engine::Rect> touchRect, bool lazyLoad,
                                         uint8_t effectOpacity, const engine::Color3B& effectColor,
                                         bool clickAble, bool itemTouchRects, bool clip,
                                         float spacing, float margin) {
    // The template argument makes the helper work on this class, whose isHScrollbox() answers
    // true; all other arguments pass through unchanged.
    return createLaidOut<QelHScrollLayer>(items, scrollRect, touchRect, lazyLoad, effectOpacity,
                                          effectColor, clickAble, itemTouchRects, clip, spacing,
                                          margin);
}
