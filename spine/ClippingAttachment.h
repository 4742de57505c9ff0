#pragma once

#include "spine/VertexAttachment.h"

namespace spine {

struct SlotData;

// A polygon that clips what the slots after it draw, up to and including `endSlot` (or to
// the end of the draw order when null); never drawn itself.
class ClippingAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType::Clipping; }

    const SlotData* endSlot = nullptr;
};

}  // namespace spine
