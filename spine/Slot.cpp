/*
 * Holds a slot's visible state: the attachment, its vertex deform and two colours. The deform
 * belongs to the attachment being shown, so a change of attachment empties it.
 */
#include "spine/Slot.h"

#include "spine/Attachment.h"
#include "spine/Skeleton.h"
#include "spine/SlotData.h"
#include "spine/VertexAttachment.h"

namespace spine {

Slot::Slot(const SlotData& data, Bone& bone, Skeleton& skeleton)
    : _data(data), _bone(bone), _skeleton(skeleton) {}

void Slot::setAttachment(Attachment* attachment) {
    if (attachment == _attachment) return;
    _attachment = attachment;
    _deform.clear();
}

const VertexAttachment* Slot::getVertexAttachment() const {
    if (!_attachment) return nullptr;
    AttachmentType type = _attachment->getType();
    if (type != AttachmentType::Mesh && type != AttachmentType::BoundingBox &&
        type != AttachmentType::Path) {
        return nullptr;
    }
    // The type check above stands in for a dynamic cast, so a new vertex-based type must be added
    // there too.
    return static_cast<const VertexAttachment*>(_attachment);
}

void Slot::setToSetupPose() {
    color = _data.color;
    darkColor = _data.darkColor;
    _attachment = nullptr;
    // Needed because setAttachment returns early on null when the setup pose has no attachment.
    _deform.clear();
    setAttachment(_data.attachmentName.empty()
                      ? nullptr
                      : _skeleton.getAttachment(_data.index, _data.attachmentName));
}

}  // namespace spine
