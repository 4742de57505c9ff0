#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "spine/Bone.h"
#include "spine/Color.h"
#include "spine/IkConstraint.h"
#include "spine/PathConstraint.h"
#include "spine/Slot.h"
#include "spine/TransformConstraint.h"
#include "spine/UpdateCache.h"

namespace spine {

class Attachment;
class SkeletonData;
class Skin;

// Axis-aligned box in skeleton world space.
struct Bounds {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// One posed instance of shared skeleton data. Bones are ordered parents first; slots keep the
// data's order while the draw order may change.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return _data; }
    const std::vector<std::unique_ptr<Bone>>& getBones() const { return _bones; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return _slots; }
    std::vector<Slot*>& getDrawOrder() { return _drawOrder; }
    const std::vector<Slot*>& getDrawOrder() const { return _drawOrder; }
    const std::vector<std::unique_ptr<IkConstraint>>& getIkConstraints() const { return _iks; }
    const std::vector<std::unique_ptr<TransformConstraint>>& getTransformConstraints() const {
        return _transforms;
    }
    const std::vector<std::unique_ptr<PathConstraint>>& getPathConstraints() const {
        return _paths;
    }
    Bone* getRootBone() const { return _bones.empty() ? nullptr : _bones[0].get(); }

    Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name) const;
    int findSlotIndex(std::string_view name) const;
    IkConstraint* findIkConstraint(std::string_view name) const;
    TransformConstraint* findTransformConstraint(std::string_view name) const;
    PathConstraint* findPathConstraint(std::string_view name) const;

    // Orders bones and constraints for the current skin; setSkin calls it.
    void updateCache();
    // World transforms of every bone, constraints applied in their order.
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours, setup attachments (from the current skin, then the default skin), draw order.
    void setSlotsToSetupPose();

    const Skin* getSkin() const { return _skin; }
    // False (skin unchanged) when the data has no skin of that name.
    bool setSkin(std::string_view name);
    // Slots that show an attachment of the old skin show the new skin's attachment of the
    // same name; without an old skin, slots show their setup attachment from the new skin.
    void setSkin(const Skin* skin);

    // From the current skin, then the default skin; null when neither has it.
    Attachment* getAttachment(int slotIndex, std::string_view attachmentName) const;
    Attachment* getAttachment(std::string_view slotName, std::string_view attachmentName) const;
    // An empty name clears the slot. False when the slot or the attachment does not exist.
    bool setAttachment(std::string_view slotName, std::string_view attachmentName);

    // Box around every region and mesh in the draw order; false (zero box) when none shows.
    // `scratch` holds world vertices so repeated calls do not allocate.
    bool getBounds(Bounds& bounds, std::vector<float>& scratch) const;

    float getX() const { return _x; }
    float getY() const { return _y; }
    void setPosition(float x, float y);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // A negative scale flips the skeleton.
    void setScale(float scaleX, float scaleY);

    Color color;

private:
    const SkeletonData& _data;
    std::vector<std::unique_ptr<Bone>> _bones;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<Slot*> _drawOrder;
    std::vector<std::unique_ptr<IkConstraint>> _iks;
    std::vector<std::unique_ptr<TransformConstraint>> _transforms;
    std::vector<std::unique_ptr<PathConstraint>> _paths;
    UpdateCache _cache;
    const Skin* _skin = nullptr;
    float _x = 0;
    float _y = 0;
    float _scaleX = 1;
    float _scaleY = 1;
};

}  // namespace spine
