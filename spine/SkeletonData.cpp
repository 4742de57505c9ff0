/*
 * Looks up the parts of a loaded skeleton by name. The public finders all go through findByName(),
 * each passing its own list and a small function that fetches the name.
 */
#include "spine/SkeletonData.h"

namespace spine {
namespace {

// Linear search returning the first match, or null. The list keeps ownership, so the pointer lives
// no longer than the SkeletonData.
template <typename T, typename NameOf>
const T* findByName(const std::vector<std::unique_ptr<T>>& items, std::string_view name,
                    NameOf nameOf) {
    for (const auto& item : items) {
        if (nameOf(*item) == name) return item.get();
    }
    return nullptr;
}

}  // namespace

const BoneData* SkeletonData::findBone(std::string_view name) const {
    // The explicit reference return type matters: without it the lambda would return a copy of the
    // name for every item compared.
    return findByName(_bones, name, [](const BoneData& b) -> const std::string& { return b.name; });
}

// The loader relies on the null result twice: to report unknown slots and to see that a new slot's
// name is still free.
const SlotData* SkeletonData::findSlot(std::string_view name) const {
    return findByName(_slots, name, [](const SlotData& s) -> const std::string& { return s.name; });
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    return findByName(_skins, name,
                      [](const Skin& s) -> const std::string& { return s.getName(); });
}

const EventData* SkeletonData::findEvent(std::string_view name) const {
    return findByName(_events, name,
                      [](const EventData& e) -> const std::string& { return e.name; });
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    return findByName(_animations, name,
                      [](const Animation& a) -> const std::string& { return a.getName(); });
}

// The JSON reader does not reject repeated constraint names; the first one in file order is then
// found.
const IkConstraintData* SkeletonData::findIkConstraint(std::string_view name) const {
    return findByName(_ikConstraints, name,
                      [](const IkConstraintData& c) -> const std::string& { return c.name; });
}

const TransformConstraintData* SkeletonData::findTransformConstraint(std::string_view name) const {
    return findByName(
        _transformConstraints, name,
        [](const TransformConstraintData& c) -> const std::string& { return c.name; });
}

const PathConstraintData* SkeletonData::findPathConstraint(std::string_view name) const {
    return findByName(_pathConstraints, name,
                      [](const PathConstraintData& c) -> const std::string& { return c.name; });
}

}  // namespace spine
