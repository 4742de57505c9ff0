#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spine/Attachment.h"

namespace spine {

class Skeleton;
struct BoneData;
struct IkConstraintData;
struct TransformConstraintData;
struct PathConstraintData;

// A named set of attachments, keyed by slot index and attachment name. Owns them.
class Skin {
public:
    struct Entry {
        std::string name;
        std::unique_ptr<Attachment> attachment;
    };

    explicit Skin(std::string name) : _name(std::move(name)) {}
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    const std::string& getName() const { return _name; }
    // Replaces an attachment stored under the same key.
    void setAttachment(int slotIndex, std::string name, std::unique_ptr<Attachment> attachment);
    Attachment* getAttachment(int slotIndex, std::string_view name) const;
    // Entries of one slot, empty when the skin has none for it.
    const std::vector<Entry>& getEntries(int slotIndex) const;
    size_t getSlotCount() const { return _slots.size(); }

    // Bones and constraints that take part only while this skin is set.
    std::vector<const BoneData*> bones;
    std::vector<const IkConstraintData*> ikConstraints;
    std::vector<const TransformConstraintData*> transformConstraints;
    std::vector<const PathConstraintData*> pathConstraints;

    // For every slot showing an attachment of `oldSkin`, shows this skin's attachment of the
    // same name instead, when there is one.
    void attachAll(Skeleton& skeleton, const Skin& oldSkin) const;

private:
    std::string _name;
    std::vector<std::vector<Entry>> _slots;
};

}  // namespace spine
