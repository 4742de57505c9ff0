#pragma once

#include <vector>

#include "spine/Color.h"

namespace spine {

class Attachment;
class Bone;
class Skeleton;
class VertexAttachment;
struct SlotData;

// A slot of a skeleton instance: what it shows, in which colour, with which vertex deform.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone, Skeleton& skeleton);
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const SlotData& getData() const { return _data; }
    Bone& getBone() const { return _bone; }
    Skeleton& getSkeleton() const { return _skeleton; }

    Attachment* getAttachment() const { return _attachment; }
    // Showing another attachment drops the vertex deform of the previous one.
    void setAttachment(Attachment* attachment);
    // The attachment as a mesh, bounding box or path, or null.
    const VertexAttachment* getVertexAttachment() const;
    std::vector<float>& getDeform() { return _deform; }
    const std::vector<float>& getDeform() const { return _deform; }

    void setToSetupPose();

    Color color;
    Color darkColor;
    // Set by the animation state: whether this pose keyed the attachment (see TrackPoser).
    int attachmentState = 0;

private:
    const SlotData& _data;
    Bone& _bone;
    Skeleton& _skeleton;
    Attachment* _attachment = nullptr;
    std::vector<float> _deform;
};

}  // namespace spine
