/*
 * Answers two stateless questions about a node tree: a recursive search by name, and the upright
 * world rectangle around a node's transformed content.
 */
#include "engine/director/NodeQuery.h"

#include <algorithm>
#include <array>

#include "engine/scene/Node.h"

namespace engine {

// Names may repeat: the first match in pre-order wins and ends the walk.
Node* NodeQuery::findByName(Node* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren()) {
        if (Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

Rect NodeQuery::worldBoundingBox(const Node& node) {
    const Mat4 toWorld = node.getNodeToWorldTransform();
    const Size& size = node.getContentSize();
    const std::array<Vec2, 4> corners{Vec2{0.0f, 0.0f}, Vec2{size.width, 0.0f},
                                      Vec2{0.0f, size.height}, Vec2{size.width, size.height}};
    // Starting from a real corner keeps the origin from stretching the box. A 2 by 1 node turned
    // 90 degrees counter-clockwise about the origin gives low (-1, 0) and size 1 by 2.
    Vec2 low = toWorld.transformPoint(corners[0]);
    Vec2 high = low;
    for (const Vec2& corner : corners) {
        const Vec2 point = toWorld.transformPoint(corner);
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return {low, Size{high.x - low.x, high.y - low.y}};
}

}  // namespace engine
