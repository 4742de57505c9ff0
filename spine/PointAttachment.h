#pragma once

#include "spine/Attachment.h"

namespace spine {

class Bone;

// A position and direction in a bone's space, for things that follow the skeleton.
class PointAttachment : public Attachment {
public:
    PointAttachment(std::string name, float x, float y, float rotation)
        : Attachment(std::move(name)), _x(x), _y(y), _rotation(rotation) {}
    AttachmentType getType() const override { return AttachmentType::Point; }

    float getX() const { return _x; }
    float getY() const { return _y; }
    float getRotation() const { return _rotation; }
    void computeWorldPosition(const Bone& bone, float& worldX, float& worldY) const;
    // World direction in degrees.
    float computeWorldRotation(const Bone& bone) const;

private:
    float _x;
    float _y;
    float _rotation;
};

}  // namespace spine
