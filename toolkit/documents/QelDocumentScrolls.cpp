/*
 * Plain layers serve as the scroll, list and page views here, so the direction and paging flags
 * change nothing and the background lock does nothing. What remains is clipping a layer to its own
 * size, which must be set by then, and lowering a vertical list that starts too high.
 */
#include "toolkit/documents/QelDocumentScrolls.h"

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "toolkit/QelLayer.h"

QelLayer* QelDocumentScrolls::create(bool, bool) {
    return QelLayer::create();
}

void QelDocumentScrolls::setUpItems(QelLayer* layer, bool clip) {
    if (!clip) return;
    const engine::Size& size = layer->getContentSize();
    layer->setClipArea(engine::Rect(0.0f, 0.0f, size.width, size.height), false);
}

void QelDocumentScrolls::lockBackground(QelLayer*) {}

void QelDocumentScrolls::alignItemsToTop(engine::Node* list) {
    const auto& items = list->getChildren();
    if (items.empty()) return;
    // Read just now and not yet drawn, the children are still in document order.
    engine::Node* first = items.front();
    // The anchor is taken out to get the top edge: y 90, height 40 and anchor 0.5 give 110, so in
    // a list 100 high every item drops by 10.
    const float top =
        first->getPositionY() + first->getContentSize().height * (1.0f - first->getAnchorPoint().y);
    const float excess = top - list->getContentSize().height;
    if (excess <= 0.0f) return;
    for (engine::Node* item : items) {
        item->setPositionY(item->getPositionY() - excess);
        if (QelBase* base = QelBase::convertToQelBase(item)) base->saveCurrentPosition();
    }
}
