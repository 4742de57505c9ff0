/*
 * Builds a posed instance from shared data and keeps its bones, slots, constraints, skin and draw
 * order consistent. The constructor creates bones first, because slots look them up by index, then
 * constraints, then the update order, and finally puts the slots in their setup pose. After that a
 * caller changes poses, skins or attachments and runs updateWorldTransform, which follows the
 * order that updateCache prepared. getBounds reads the resulting bone transforms, so it belongs
 * after that step.
 */
#include "spine/Skeleton.h"

#include <algorithm>
#include <limits>

#include "spine/BoneData.h"
#include "spine/IkConstraintData.h"
#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"

namespace spine {
namespace {

// World vertices of the attachment a slot draws; false when it draws nothing.
bool drawnVertices(const Slot& slot, std::vector<float>& out) {
    const Attachment* attachment = slot.getAttachment();
    if (!attachment) return false;
    if (attachment->getType() == AttachmentType::Region) {
        // Sized to exactly what is written, because getBounds reads the whole vector and leftovers
        // from a larger mesh would widen the box.
        out.resize(8);
        static_cast<const RegionAttachment*>(attachment)
            ->computeWorldVertices(slot.getBone(), out.data(), 0, 2);
        return true;
    }
    if (attachment->getType() == AttachmentType::Mesh) {
        const auto* mesh = static_cast<const MeshAttachment*>(attachment);
        out.resize(mesh->getWorldVerticesLength());
        mesh->computeWorldVertices(slot, out.data());
        return true;
    }
    return false;
}

}  // namespace

Skeleton::Skeleton(const SkeletonData& data) : _data(data) {
    for (const auto& boneData : data.getBones()) {
        // Parents precede children in the data, so the parent's bone already exists at this index;
        // any other order would read past the end of _bones.
        Bone* parent = boneData->parent ? _bones[boneData->parent->index].get() : nullptr;
        _bones.push_back(std::make_unique<Bone>(*boneData, *this, parent));
    }
    for (const auto& slotData : data.getSlots()) {
        Bone& bone = *_bones[slotData->bone->index];
        _slots.push_back(std::make_unique<Slot>(*slotData, bone, *this));
        _drawOrder.push_back(_slots.back().get());
    }
    for (const auto& bone : _bones) {
        if (Bone* parent = bone->getParent()) parent->addChild(*bone);
    }
    for (const auto& ikData : data.getIkConstraints()) {
        _iks.push_back(std::make_unique<IkConstraint>(*ikData, *this));
    }
    for (const auto& transformData : data.getTransformConstraints()) {
        _transforms.push_back(std::make_unique<TransformConstraint>(*transformData, *this));
    }
    for (const auto& pathData : data.getPathConstraints()) {
        _paths.push_back(std::make_unique<PathConstraint>(*pathData, *this));
    }
    // Runs once bones, slots and constraints all exist, since it orders what it finds in the
    // skeleton.
    updateCache();
    setSlotsToSetupPose();
}

Bone* Skeleton::findBone(std::string_view name) const {
    for (const auto& bone : _bones) {
        if (bone->getData().name == name) return bone.get();
    }
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) const {
    int index = findSlotIndex(name);
    return index < 0 ? nullptr : _slots[index].get();
}

// Searches in slot order, so the first of any duplicate names wins; -1 means no match, and callers
// must test for it before indexing.
int Skeleton::findSlotIndex(std::string_view name) const {
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i]->getData().name == name) return static_cast<int>(i);
    }
    return -1;
}

IkConstraint* Skeleton::findIkConstraint(std::string_view name) const {
    for (const auto& ik : _iks) {
        if (ik->getData().name == name) return ik.get();
    }
    return nullptr;
}

TransformConstraint* Skeleton::findTransformConstraint(std::string_view name) const {
    for (const auto& transform : _transforms) {
        if (transform->getData().name == name) return transform.get();
    }
    return nullptr;
}

PathConstraint* Skeleton::findPathConstraint(std::string_view name) const {
    for (const auto& path : _paths) {
        if (path->getData().name == name) return path.get();
    }
    return nullptr;
}

void Skeleton::updateCache() {
    _cache.build(*this);
}

void Skeleton::updateWorldTransform() {
    _cache.run();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Constraint settings count as part of the bone pose and are reset here as well; attachments and
// draw order stay as they are.
void Skeleton::setBonesToSetupPose() {
    for (const auto& bone : _bones) bone->setToSetupPose();
    for (const auto& ik : _iks) ik->setToSetupPose();
    for (const auto& transform : _transforms) transform->setToSetupPose();
    for (const auto& path : _paths) path->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        // Undoes any reordering by writing one entry per slot, which relies on _drawOrder still
        // having as many entries as _slots.
        _drawOrder[i] = _slots[i].get();
        _slots[i]->setToSetupPose();
    }
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = _data.findSkin(name);
    if (!skin) return false;
    setSkin(skin);
    return true;
}

void Skeleton::setSkin(const Skin* skin) {
    // Setting the same skin again neither touches the slots nor rebuilds the update order.
    if (skin == _skin) return;
    if (skin && _skin) {
        // _skin still holds the old skin here, which attachAll needs for finding what to swap; it
        // must not be overwritten earlier.
        skin->attachAll(*this, *_skin);
    } else if (skin) {
        for (const auto& slot : _slots) {
            const std::string& name = slot->getData().attachmentName;
            if (name.empty()) continue;
            // A slot whose setup attachment is not in the new skin keeps what it shows.
            if (Attachment* attachment = skin->getAttachment(slot->getData().index, name)) {
                slot->setAttachment(attachment);
            }
        }
    }
    // Stored before the rebuild, because the update order depends on the current skin. A null skin
    // also gets here: slots keep their attachments, and later lookups use the default skin alone.
    _skin = skin;
    updateCache();
}

Attachment* Skeleton::getAttachment(int slotIndex, std::string_view attachmentName) const {
    if (_skin) {
        if (Attachment* attachment = _skin->getAttachment(slotIndex, attachmentName)) {
            return attachment;
        }
    }
    const Skin* fallback = _data.getDefaultSkin();
    return fallback ? fallback->getAttachment(slotIndex, attachmentName) : nullptr;
}

Attachment* Skeleton::getAttachment(std::string_view slotName,
                                    std::string_view attachmentName) const {
    int index = findSlotIndex(slotName);
    return index < 0 ? nullptr : getAttachment(index, attachmentName);
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    // The lookup comes before any change, so an unknown attachment name leaves the slot showing
    // what it did.
    Attachment* attachment = getAttachment(slot->getData().index, attachmentName);
    if (!attachment) return false;
    slot->setAttachment(attachment);
    return true;
}

bool Skeleton::getBounds(Bounds& bounds, std::vector<float>& scratch) const {
    // The limits start inside out, so the first vertex replaces all four. The maximum starts from
    // lowest() because min() for float is a tiny positive number, which would be wrong for a
    // skeleton lying wholly at negative coordinates.
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    bool any = false;
    for (const Slot* slot : _drawOrder) {
        // Skipped slots may leave old vertices in `scratch`, so it must not be read after a false
        // result.
        if (!drawnVertices(*slot, scratch)) continue;
        for (size_t i = 0; i + 1 < scratch.size(); i += 2) {
            minX = std::min(minX, scratch[i]);
            maxX = std::max(maxX, scratch[i]);
            minY = std::min(minY, scratch[i + 1]);
            maxY = std::max(maxY, scratch[i + 1]);
            any = true;
        }
    }
    // With x running from -10 to 30 the box starts at -10 and is 40 wide. When no vertex was seen
    // the limits are still inside out, so a zero box is returned instead.
    bounds = any ? Bounds{minX, minY, maxX - minX, maxY - minY} : Bounds{};
    return any;
}

// Only stores the values; bone world transforms stay as they are until updateWorldTransform runs
// again.
void Skeleton::setPosition(float x, float y) {
    _x = x;
    _y = y;
}

void Skeleton::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
}

}  // namespace spine
