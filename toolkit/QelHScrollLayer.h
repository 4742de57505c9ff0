#pragma once

#include "toolkit/QelScrollLayer.h"

// A row of items: later items come into view as the list moves left.
class QelHScrollLayer : public QelScrollLayer {
public:
    static QelHScrollLayer* create();
    // create() followed by initWithItems; null when that fails.
    static QelHScrollLayer* create(const Items& items, const engine::Rect& scrollRect,
                                   std::optional<engine::Rect> touchRect, bool lazyLoad,
                                   uint8_t effectOpacity, const engine::Color3B& effectColor,
                                   bool clickAble, bool itemTouchRects, bool clip, float spacing,
                                   float margin);

    bool isHScrollbox() const override { return true; }

private:
    QelHScrollLayer() = default;
};
