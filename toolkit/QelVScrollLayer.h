#pragma once

#include "toolkit/QelScrollLayer.h"

// A column of items from the window's top: later items come into view as the list moves up.
class QelVScrollLayer : public QelScrollLayer {
public:
    static QelVScrollLayer* create();
    // create() followed by initWithItems; null when that fails.
    static QelVScrollLayer* create(const Items& items, const engine::Rect& scrollRect,
                                   std::optional<engine::Rect> touchRect, bool lazyLoad,
                                   uint8_t effectOpacity, const engine::Color3B& effectColor,
                                   bool clickAble, bool itemTouchRects, bool clip, float spacing,
                                   float margin);

    bool isHScrollbox() const override { return false; }
    float getItemScrollPosition(int index) override;

private:
    QelVScrollLayer() = default;
};
