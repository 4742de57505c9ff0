// Positions, scales and rotations of the node expressed against other nodes.
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "platform/QelUtils.h"
#include "toolkit/QelBase.h"

namespace {

// Expresses this node's position, scale and rotation against another node by taking both sides
// through world space. The FromNode getters return what this node would have to set under its own
// parent to match the other one, and the InNode getters return how this node looks from inside the
// given one. Positions go through the parent's conversion, scales are divided and rotations
// subtracted, each axis on its own. In the scale helper a null node counts as scale 1.
engine::Vec2 positionInWorld(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

engine::Vec2 worldScale(const engine::Node* node) {
    return node != nullptr ? QelUtils::getNodeToWorldScale(node) : engine::Vec2{1.0f, 1.0f};
}

engine::Vec2 worldRotationXY(const engine::Node* node) {
    return node != nullptr ? QelUtils::getNodeToWorldRotationXY(node) : engine::Vec2{};
}

// A node scaled to nothing has no meaningful ratio; 1 leaves the caller's scale alone.
float scaleRatio(float scale, float base) {
    if (base == 0.0f) {
        engine::logWarning("QelBase", "scale against a node of scale 0; 1 used");
        return 1.0f;
    }
    return scale / base;
}

engine::Vec2 scaleRatio(const engine::Vec2& scale, const engine::Vec2& base) {
    return {scaleRatio(scale.x, base.x), scaleRatio(scale.y, base.y)};
}

}  // namespace

engine::Vec2 QelBase::getPositionWorld() const {
    return positionInWorld(nodeInstance());
}

void QelBase::setPositionWorld(const engine::Vec2& world) {
    engine::Node* node = nodeInstance();
    // With no parent there is no space to convert into, so the node stays where it is.
    if (node->getParent() == nullptr) return;
    node->setPosition(node->getParent()->convertToNodeSpace(world));
}

void QelBase::setPositionFromNode(const engine::Node* other) {
    if (other == nullptr || other->getParent() == nullptr) return;
    setPositionWorld(positionInWorld(other));
}

engine::Vec2 QelBase::getPositionInNode(const engine::Node* node) const {
    return node != nullptr ? node->convertToNodeSpace(getPositionWorld()) : getPositionWorld();
}

engine::Vec2 QelBase::getPositionFromNode(const engine::Node* other) const {
    // With nothing to match, the node's own position comes back, so applying the result changes
    // nothing.
    if (other == nullptr) return nodeInstance()->getPosition();
    const engine::Node* parent = nodeInstance()->getParent();
    const engine::Vec2 world = positionInWorld(other);
    return parent != nullptr ? parent->convertToNodeSpace(world) : world;
}

engine::Vec2 QelBase::getScaleFromNode(const engine::Node* other) const {
    // The parent's scale is applied again on screen, so it is divided out here: matching a node at
    // world scale 3 under a parent at 2 gives 1.5.
    return scaleRatio(worldScale(other), worldScale(nodeInstance()->getParent()));
}

engine::Vec2 QelBase::getScaleInNode(const engine::Node* node) const {
    return scaleRatio(worldScale(nodeInstance()), worldScale(node));
}

float QelBase::getRotationFromNode(const engine::Node* other) const {
    return getRotationFromNodeXY(other).x;
}

engine::Vec2 QelBase::getRotationFromNodeXY(const engine::Node* other) const {
    // The parent's turn is taken off in the same way: 90 under a parent at 30 gives 60. The
    // difference is not wrapped into one turn.
    return worldRotationXY(other) - worldRotationXY(nodeInstance()->getParent());
}

float QelBase::getRotationInNode(const engine::Node* node) const {
    return getRotationInNodeXY(node).x;
}

engine::Vec2 QelBase::getRotationInNodeXY(const engine::Node* node) const {
    return worldRotationXY(nodeInstance()) - worldRotationXY(node);
}
