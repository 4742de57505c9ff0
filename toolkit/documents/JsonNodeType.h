/*
 * Numbers the node kinds explicitly, so that reordering the list does not change their values, and
 * groups the scrolling ones.
 */
#pragma once

// The kinds of nodes in a scene document.
enum JsonNodeType : int {
    kJsonNodeUnknown = 0,
    kJsonNodeLayer = 1,
    kJsonNodeSprite = 2,
    kJsonNodeButton = 3,
    kJsonNodeText = 4,
    kJsonNodeSkeleton = 5,
    kJsonNodeBitmapText = 6,
    kJsonNodeScrollView = 7,
    kJsonNodeListView = 8,
    kJsonNodePageView = 9,
    kJsonNodeImageView = 10,
    kJsonNodeParticle = 11,
    kJsonNodeDocument = 12,
    kJsonNodeTileMap = 13,
};

// List and page views count as scrolling kinds along with the plain scroll view.
inline bool isScrollKind(JsonNodeType kind) {
    return kind == kJsonNodeScrollView || kind == kJsonNodeListView || kind == kJsonNodePageView;
}
