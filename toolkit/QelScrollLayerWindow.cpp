// QelScrollLayer: leaving the items outside the window out of the drawing.
#include <algorithm>

#include "engine/math/AffineTransform.h"
#include "toolkit/QelScrollLayer.h"

namespace {

constexpr float kEdgeSlack = 0.01f;

}  // namespace

// Tells whether any part of an item's span along the scroll axis lies in _scrollRect; the other
// axis is not looked at. An index outside the list counts as not in the window.
bool QelScrollLayer::isItemInWindow(int index) const {
    if (index < 0 || index >= getItemCount()) return false;
    const QelScrollItem* item = _items[static_cast<size_t>(index)].get();
    const engine::Node* node = item->getContentNode();
    // A node that ignores its anchor is placed by its corner, so its span starts right at its
    // position.
    const engine::Vec2 anchor =
        node->isIgnoreAnchorPointForPosition() ? engine::Vec2{} : node->getAnchorPoint();
    const engine::Vec2 position = node->getPosition();
    // The item's span along the axis in the layer's space, then in the window's (the parent's).
    float from = 0.0f;
    float to = 0.0f;
    if (isHScrollbox()) {
        // With x 100, width 40 and anchor 0.5, the item spans 80 to 120.
        from = position.x - item->getWidth() * anchor.x;
        to = from + item->getWidth();
    } else {
        from = position.y - item->getHeight() * anchor.y;
        to = from + item->getHeight();
    }
    const engine::AffineTransform toParent =
        engine::AffineTransform::fromMat4(getNodeToParentTransform());
    // Both ends are transformed, since the layer's scale changes the length, and a mirrored layer
    // may swap their order.
    const float start = axisOf(toParent.apply(withAxis(engine::Vec2{}, from)));
    const float end = axisOf(toParent.apply(withAxis(engine::Vec2{}, to)));
    const float windowStart = isHScrollbox() ? _scrollRect.getMinX() : _scrollRect.getMinY();
    const float windowEnd = isHScrollbox() ? _scrollRect.getMaxX() : _scrollRect.getMaxY();
    // Pages that only touch the window's edge, give or take rounding, are outside.
    return std::max(start, end) > windowStart + kEdgeSlack &&
           std::min(start, end) < windowEnd - kEdgeSlack;
}

// Hides the items outside the window just for this drawing pass and shows them again afterwards.
void QelScrollLayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                           uint32_t parentFlags) {
    if (!_drawsOnlyItemsInWindow || !isVisible()) {
        QelLayer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Room for the whole list is reserved at once, so the loop below never has to grow the vector.
    if (_hiddenForVisit.capacity() < _items.size()) _hiddenForVisit.reserve(_items.size());
    _hiddenForVisit.clear();
    for (int i = 0; i < getItemCount(); ++i) {
        engine::Node* node = _items[static_cast<size_t>(i)]->getContentNode();
        // Items that are hidden already are not recorded; otherwise the loop after drawing would
        // show items that lazyLoadPage had hidden.
        if (!node->isVisible() || node->getParent() != this || isItemInWindow(i)) continue;
        node->setVisible(false);
        _hiddenForVisit.push_back(node);
    }
    QelLayer::visit(renderer, parentTransform, parentFlags);
    for (engine::Node* node : _hiddenForVisit) node->setVisible(true);
    _hiddenForVisit.clear();
}
