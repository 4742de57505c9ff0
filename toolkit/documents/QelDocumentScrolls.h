#pragma once

namespace engine {
class Node;
}
class QelLayer;

// Where the document readers get their scroll, list and page views. For now they are
// layers holding their items as laid out in the document; the scroll layers plug in here.
class QelDocumentScrolls {
public:
    static QelLayer* create(bool horizontal, bool paged);
    // After the children are read: the items become the content; `clip` keeps them inside
    // the view.
    static void setUpItems(QelLayer* layer, bool clip);
    // A vertical list whose first item reaches above its top moves every item down by the
    // excess; toolkit items save the new place.
    static void alignItemsToTop(engine::Node* list);
    // The document's background stays still while the items scroll.
    static void lockBackground(QelLayer* layer);
};
