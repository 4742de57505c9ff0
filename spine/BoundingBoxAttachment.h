#pragma once

#include "spine/VertexAttachment.h"

namespace spine {

// A polygon for hit testing; never drawn.
class BoundingBoxAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType::BoundingBox; }
};

}  // namespace spine
