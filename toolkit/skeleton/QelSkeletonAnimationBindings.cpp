/*
 * Makes nodes follow bones or slot regions. Binding looks the names up once and stores the bone
 * pointer, the options and, for a slot, a copy of the region's placement. On each update, after
 * the pose has advanced, updateBindings walks the list and placeBoundNode carries the bone's
 * place, turn and scale through world space into the space of the node's parent. The followed node
 * may therefore sit anywhere in the scene, not just under the skeleton.
 */
#include <algorithm>

#include "spine/Bone.h"
#include "spine/RegionAttachment.h"
#include "spine/Slot.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

// The starting values are neutral, so an empty chain adds no turn and leaves scale unchanged.
struct Turn {
    float rotation = 0;
    engine::Vec2 scale{1, 1};
};

// What the node and its ancestors add up to on screen (uniform scales compose exactly).
Turn accumulatedTurn(const engine::Node* node) {
    Turn turn;
    // The walk includes the node itself and ends at the root. A node turned 10 and scaled 2 under
    // a parent turned 20 and scaled 0.5 gives rotation 30 and scale 1.
    for (; node != nullptr; node = node->getParent()) {
        turn.rotation += node->getRotation();
        turn.scale.x *= node->getScaleX();
        turn.scale.y *= node->getScaleY();
    }
    return turn;
}

const spine::RegionAttachment* asRegion(const spine::Attachment* attachment) {
    // The type test is what makes the static_cast below valid; meshes and other kinds give null.
    if (attachment == nullptr || attachment->getType() != spine::AttachmentType::Region) {
        return nullptr;
    }
    return static_cast<const spine::RegionAttachment*>(attachment);
}

}  // namespace

bool QelSkeletonAnimation::bindNodeToBone(engine::Node* node, const std::string& boneName,
                                          const engine::Vec2& offset, bool followRotation,
                                          float rotationOffset, bool followScale,
                                          float scaleFactor) {
    spine::Bone* bone = findBone(boneName.c_str());
    if (node == nullptr || bone == nullptr) return false;
    // Nothing checks for an earlier binding of the same node. With two, both run every frame in
    // the order they were added, and the later one decides the final position.
    _bindings.push_back({node, bone, offset, followRotation, rotationOffset, followScale,
                         scaleFactor, std::nullopt});
    return true;
}

bool QelSkeletonAnimation::bindNodeToSlotAttachment(engine::Node* node, const std::string& slotName,
                                                    const char* attachment, bool followRotation,
                                                    bool followScale, const engine::Vec2& offset,
                                                    float rotationOffset, float scaleFactor) {
    spine::Slot* slot = findSlot(slotName.c_str());
    const spine::RegionAttachment* region =
        slot != nullptr ? asRegion(findSlotAttachment(*slot, attachment)) : nullptr;
    if (node == nullptr || region == nullptr) return false;
    // The slot's bone drives the node, and the stored placement moves the target from the bone's
    // origin to the region. Later attachment changes in the slot do not alter this binding.
    _bindings.push_back({node, &slot->getBone(), offset, followRotation, rotationOffset,
                         followScale, scaleFactor, region->getPlacement()});
    return true;
}

bool QelSkeletonAnimation::bindNodeToSlotAttachment(engine::Node* node, const std::string& slot,
                                                    bool followRotation, bool followScale,
                                                    const engine::Vec2& offset,
                                                    float rotationOffset, float scaleFactor) {
    return bindNodeToSlotAttachment(node, slot, nullptr, followRotation, followScale, offset,
                                    rotationOffset, scaleFactor);
}

void QelSkeletonAnimation::removeBindNode(engine::Node* node) {
    auto found = std::find_if(_bindings.begin(), _bindings.end(),
                              [node](const BoneBinding& binding) { return binding.node == node; });
    // Erasing drops the binding's reference to the node but leaves the node in its parent, where
    // it was last placed.
    if (found != _bindings.end()) _bindings.erase(found);
}

void QelSkeletonAnimation::updateBindings() {
    for (const BoneBinding& binding : _bindings) {
        // A node without a parent has no space to be placed in. Its binding stays in the list and
        // takes effect again once the node is added somewhere.
        if (binding.node->getParent() != nullptr) placeBoundNode(binding);
    }
}

// Bone world space is this node's space, and bone world values already hold the root bone's.
void QelSkeletonAnimation::placeBoundNode(const BoneBinding& binding) {
    const spine::Bone& bone = *binding.bone;
    engine::Vec2 point(bone.getWorldX(), bone.getWorldY());
    if (binding.attachment) {
        // Replaces the bone's origin in point with the region's own position, turned and scaled by
        // the bone.
        bone.localToWorld(binding.attachment->x, binding.attachment->y, point.x, point.y);
    }
    engine::Node* node = binding.node.get();
    engine::Node* parent = node->getParent();
    // The offset is added in skeleton space, so it turns and scales with this node but not with
    // the bone.
    node->setPosition(parent->convertToNodeSpace(convertToWorldSpace(point + binding.offset)));

    Turn skeleton = accumulatedTurn(this);
    Turn above = accumulatedTurn(parent);
    if (binding.followRotation) {
        // The ancestors' turn is subtracted so that the node's total on screen comes out right.
        // With the bone at 30, this node at 10, the other parent at 25 and no extras, the result
        // is -30 + 10 - 25 = -45, which shows as -20 on screen.
        float attachmentRotation = binding.attachment ? binding.attachment->rotation : 0;
        // Skeleton angles run counter-clockwise, node rotations clockwise.
        node->setRotation(-bone.getWorldRotationX() - attachmentRotation + binding.rotationOffset +
                          skeleton.rotation - above.rotation);
    }
    if (binding.followScale) {
        engine::Vec2 attachmentScale(1, 1);
        if (binding.attachment)
            attachmentScale = {binding.attachment->scaleX, binding.attachment->scaleY};
        // The same idea with factors: bone 2, this node 0.5 and parent chain 4 give 2 * 0.5 / 4 =
        // 0.25, shown as 1. The division needs non-zero scales above the node.
        node->setScale(bone.getWorldScaleX() * attachmentScale.x * skeleton.scale.x /
                           above.scale.x * binding.scaleFactor,
                       bone.getWorldScaleY() * attachmentScale.y * skeleton.scale.y /
                           above.scale.y * binding.scaleFactor);
    }
}
