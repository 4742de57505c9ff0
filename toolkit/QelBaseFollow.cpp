// Keeping the node on another node every frame.
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "toolkit/QelBase.h"

namespace {

// Ties this node to another by copying its position, and on request its scale and rotation, on
// each scheduler update. followNode checks the target, schedules the update once and stores the
// options; updateFollowing does the copying until stopFollowing unschedules it. The link holds a
// counted reference to the target, so it ends itself when that reference is the last one.
bool isAncestorOf(const engine::Node* ancestor, const engine::Node* node) {
    for (const engine::Node* up = node; up != nullptr; up = up->getParent()) {
        if (up == ancestor) return true;
    }
    return false;
}

}  // namespace

void QelBase::followNode(engine::Node* node, const engine::Vec2& offset, bool followScale,
                         bool followRotation) {
    // Holding an ancestor would keep both alive for ever.
    if (node != nullptr && isAncestorOf(node, nodeInstance())) {
        engine::logWarning("QelBase", "followNode: a node cannot follow itself or an ancestor");
        node = nullptr;
    }
    if (node == nullptr) {
        stopFollowing();
    } else if (!_followedNode) {
        // The scheduler is remembered so that stopFollowing unschedules from the same one that
        // took the update.
        _followScheduler = nodeInstance()->getScheduler();
        if (!_followScheduler) {
            engine::logWarning("QelBase", "followNode: the node has no scheduler");
            return;
        }
        _followScheduler->scheduleUpdate([this](float) { updateFollowing(); }, this, 0, false);
    }
    // A call made while already following arrives here directly: the scheduled update stays and
    // just the target and options change.
    _followedNode = node;
    _followOffset = offset;
    _followScale = followScale;
    _followRotation = followRotation;
}

void QelBase::stopFollowing() {
    if (_followScheduler) _followScheduler->unscheduleUpdate(this);
    _followScheduler = nullptr;
    _followedNode = nullptr;
}

void QelBase::updateFollowing() {
    // Only this link still holds the followed node: the game has dropped it.
    if (_followedNode->getReferenceCount() == 1) {
        stopFollowing();
        // stopFollowing has cleared _followedNode, which the lines below dereference.
        return;
    }
    engine::Node* node = nodeInstance();
    // While either node is not running the link is kept and nothing moves; copying resumes once
    // both run.
    if (!node->isRunning() || !_followedNode->isRunning()) return;
    // The offset is added after the conversion, so it is measured in the units of this node's
    // parent, not of the followed node.
    const engine::Vec2 position = getPositionFromNode(_followedNode.get()) + _followOffset;
    if (position != node->getPosition()) node->setPosition(position);
    if (_followScale) {
        const engine::Vec2 scale = getScaleFromNode(_followedNode.get());
        if (scale.x != node->getScaleX() || scale.y != node->getScaleY()) {
            node->setScale(scale.x, scale.y);
        }
    }
    if (_followRotation) {
        const engine::Vec2 rotation = getRotationFromNodeXY(_followedNode.get());
        if (rotation.x != node->getRotationSkewX()) node->setRotationSkewX(rotation.x);
        if (rotation.y != node->getRotationSkewY()) node->setRotationSkewY(rotation.y);
    }
}
