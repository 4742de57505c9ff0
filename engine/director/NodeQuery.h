#pragma once

#include <string_view>

#include "engine/math/Rect.h"

namespace engine {

class Node;

// Questions about a scene graph that tools ask from outside it (the headless tour runner,
// tests): find a node by name anywhere below a root, and where it lies in the world.
class NodeQuery {
public:
    // Depth-first, children in drawing order; the root itself counts. Null when absent.
    static Node* findByName(Node* root, std::string_view name);
    // The node's content rectangle in world space (the bounds of its transformed corners).
    static Rect worldBoundingBox(const Node& node);
};

}  // namespace engine
