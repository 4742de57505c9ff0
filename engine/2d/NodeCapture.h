#pragma once

#include "engine/math/Rect.h"

namespace engine {

class Image;
class Node;

// Draws a node and its children, where they stand in the world, into a new picture.
class NodeCapture {
public:
    enum class Units {
        // One pixel per design unit.
        Design,
        // The view's pixels per design unit (what the screen shows).
        ScreenPixels,
    };

    // The world rectangle `area` (zero: the node's bounding box in world space, or the
    // design area for a node without size) as a new image, top row first, transparent
    // where nothing is drawn. The caller releases it. Null (with a log line) without a GL
    // context, a node or an area.
    static Image* capture(Node* node, Units units = Units::Design, const Rect& area = Rect::ZERO);
    static Rect worldBoundingBox(const Node* node);
};

}  // namespace engine
