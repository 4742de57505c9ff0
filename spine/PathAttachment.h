#pragma once

#include <vector>

#include "spine/VertexAttachment.h"

namespace spine {

// A chain of cubic Bézier curves (vertices: control, point, control, ... ) that path
// constraints move bones along; never drawn. `lengths` holds the editor's length up to the
// end of each curve, used when the path is not walked at constant speed.
class PathAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType::Path; }

    bool closed = false;
    bool constantSpeed = true;
    std::vector<float> lengths;
};

}  // namespace spine
