#include "toolkit/documents/QelDocumentScrolls.h"

#include "engine/math/Rect.h"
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
