/*
 * Keeps one list of named attachments per slot index and finds entries by a linear search on the
 * name. setAttachment grows the outer list on demand, so it may be shorter than the skeleton's
 * slot list; getEntries, and getAttachment through it, answer an index outside it with an empty
 * result. attachAll builds on that lookup to move a skeleton from one skin to another.
 */
#include "spine/Skin.h"

#include "spine/Skeleton.h"
#include "spine/Slot.h"

namespace spine {

void Skin::setAttachment(int slotIndex, std::string name, std::unique_ptr<Attachment> attachment) {
    if (slotIndex < 0) return;
    if (static_cast<size_t>(slotIndex) >= _slots.size()) _slots.resize(slotIndex + 1);
    for (Entry& entry : _slots[slotIndex]) {
        if (entry.name == name) {
            // The old attachment is destroyed here, so pointers to it that getAttachment gave out
            // earlier become invalid.
            entry.attachment = std::move(attachment);
            return;
        }
    }
    _slots[slotIndex].push_back({std::move(name), std::move(attachment)});
}

Attachment* Skin::getAttachment(int slotIndex, std::string_view name) const {
    for (const Entry& entry : getEntries(slotIndex)) {
        if (entry.name == name) return entry.attachment.get();
    }
    return nullptr;
}

const std::vector<Skin::Entry>& Skin::getEntries(int slotIndex) const {
    static const std::vector<Entry> kNone;
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _slots.size()) return kNone;
    return _slots[slotIndex];
}

void Skin::attachAll(Skeleton& skeleton, const Skin& oldSkin) const {
    const auto& slots = skeleton.getSlots();
    for (size_t index = 0; index < oldSkin._slots.size() && index < slots.size(); ++index) {
        Slot& slot = *slots[index];
        for (const Entry& entry : oldSkin._slots[index]) {
            // Compares by pointer, so a slot showing an attachment that did not come from
            // `oldSkin` keeps it.
            if (slot.getAttachment() != entry.attachment.get()) continue;
            if (Attachment* replacement = getAttachment(static_cast<int>(index), entry.name)) {
                slot.setAttachment(replacement);
            }
            break;
        }
    }
}

}  // namespace spine
