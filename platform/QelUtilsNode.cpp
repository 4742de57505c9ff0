/*
 * Searches node trees, moves anchors without moving the picture, and limits repeated clicks. The
 * two child searches share one template and differ only in their test. Click times live in a
 * static map, so a key is shared by all callers.
 */
#include "engine/scene/Node.h"
#include "platform/QelUtils.h"

std::map<std::string, int64_t> QelUtils::s_canClickLastTimeMap;

namespace {

// Tests all direct children before going into the first child's subtree, so a direct child wins
// over a deeper match. The start node itself is not tested.
template <typename Matches>
engine::Node* findDepthFirst(engine::Node* node, const Matches& matches) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (matches(child)) return child;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findDepthFirst(child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* QelUtils::findChildByTag(engine::Node* node, int tag) {
    return findDepthFirst(node, [tag](const engine::Node* n) { return n->getTag() == tag; });
}

engine::Node* QelUtils::findChildByNameStartWith(engine::Node* node, const std::string& prefix) {
    return findDepthFirst(node,
                          [&](const engine::Node* n) { return startWith(n->getName(), prefix); });
}

// Works in the parent's space from size and scale, without rotation. Going from anchor (0, 0) to
// (0.5, 0.5) on a 100 by 40 node at scale 2 moves the position by (100, 40).
void QelUtils::setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor) {
    engine::Vec2 shift = node->getAnchorPoint() - anchor;
    const engine::Size& size = node->getContentSize();
    node->setPosition(node->getPosition() -
                      engine::Vec2{shift.x * size.width * node->getScaleX(),
                                   shift.y * size.height * node->getScaleY()});
    node->setAnchorPoint(anchor);
}

void QelUtils::setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor) {
    if (!node->isIgnoreAnchorPointForPosition()) {
        const engine::Size& size = node->getContentSize();
        // Must be computed while the old anchor is still set, because the transform depends on it.
        engine::Vec2 world =
            node->convertToWorldSpace({anchor.x * size.width, anchor.y * size.height});
        engine::Node* parent = node->getParent();
        node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
    }
    node->setAnchorPoint(anchor);
}

bool QelUtils::isVisibleInParent(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool QelUtils::canClick(const std::string& key, int64_t milliseconds) {
    int64_t now = millisecond();
    auto it = s_canClickLastTimeMap.find(key);
    // A refused click doesn't renew the time. With 500 milliseconds and a last accepted click at
    // 1000, 1500 is refused and 1501 passes.
    if (it != s_canClickLastTimeMap.end() && now - it->second <= milliseconds) return false;
    s_canClickLastTimeMap[key] = now;
    return true;
}
