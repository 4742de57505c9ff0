/*
 * Works out the order in which a skeleton's bones and constraints update, then replays it. build()
 * places each active constraint after the bones it reads, pulling those in parents first, and
 * marks the bones below the constrained ones unsorted so that they get a new step later. A sorted
 * flag per bone, indexed by the bone data's index, drives all of this. run() only follows the
 * stored raw pointers, so build() must come first and be repeated when the skin changes.
 */
#include "spine/UpdateCache.h"

#include <algorithm>

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/IkConstraint.h"
#include "spine/IkConstraintData.h"
#include "spine/PathAttachment.h"
#include "spine/PathConstraint.h"
#include "spine/PathConstraintData.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"
#include "spine/TransformConstraint.h"
#include "spine/TransformConstraintData.h"

namespace spine {
namespace {

// Compares addresses, not contents: the skin must point to the very data object the constraint
// uses.
template <typename T>
bool listed(const std::vector<const T*>& list, const T& item) {
    return std::find(list.begin(), list.end(), &item) != list.end();
}

}  // namespace

bool& UpdateCache::sorted(const Bone& bone) {
    return reinterpret_cast<bool&>(_sorted[bone.getData().index]);
}

// Asks whether the bone has a step so far, which the sorted flag can't tell: a constraint marks
// its bones sorted without adding bone steps for them.
bool UpdateCache::contains(const Bone& bone) const {
    return std::any_of(_steps.begin(), _steps.end(),
                       [&bone](const UpdateStep& step) { return step.bone == &bone; });
}

// Example: bone 0 is the root, 1 and 3 are its children, 2 is a child of 1, and a world-space
// transform constraint moves 1 towards 3. The steps become 0, 3, 1, the constraint, 2.
void UpdateCache::build(Skeleton& skeleton) {
    _skeleton = &skeleton;
    _steps.clear();
    _resets.clear();
    const auto& bones = skeleton.getBones();
    _sorted.assign(bones.size(), 0);
    const Skin* skin = skeleton.getSkin();
    // Skin bones are sorted (skipped) unless the skin lists them or one of their descendants.
    for (const auto& bone : bones) {
        bool required = bone->getData().skinRequired;
        // Sorted doubles as "leave out" here: sortBone() returns at once for such a bone, so it
        // gets no step.
        sorted(*bone) = required;
        bone->setActive(!required);
    }
    if (skin) {
        for (const BoneData* data : skin->bones) {
            // Ancestors are switched on too, since a bone's step needs its parent's to come first.
            for (Bone* bone = bones[data->index].get(); bone; bone = bone->getParent()) {
                sorted(*bone) = false;
                bone->setActive(true);
            }
        }
    }
    const auto& iks = skeleton.getIkConstraints();
    const auto& transforms = skeleton.getTransformConstraints();
    const auto& paths = skeleton.getPathConstraints();
    // One constraint per order value; any a file left out of the numbering comes last.
    size_t pathsAt = iks.size() + transforms.size();
    // One flag per constraint, laid out as IK, then transform, then path: with 2 IK and 1
    // transform constraints, the first path is at 3.
    std::vector<char> done(pathsAt + paths.size(), 0);
    // A non-negative order takes the first constraint not yet done with that value and stops; a
    // negative one takes all that remain. With orders 0, 0 and 2, the second 0 is placed last.
    auto sortOrder = [&](int order) {
        for (size_t i = 0; i < iks.size(); ++i) {
            if (!done[i] && (order < 0 || iks[i]->getData().order == order)) {
                done[i] = 1;
                sortIk(*iks[i]);
                if (order >= 0) return;
            }
        }
        for (size_t i = 0; i < transforms.size(); ++i) {
            if (!done[iks.size() + i] && (order < 0 || transforms[i]->getData().order == order)) {
                done[iks.size() + i] = 1;
                sortTransform(*transforms[i]);
                if (order >= 0) return;
            }
        }
        for (size_t i = 0; i < paths.size(); ++i) {
            if (!done[pathsAt + i] && (order < 0 || paths[i]->getData().order == order)) {
                done[pathsAt + i] = 1;
                sortPath(*paths[i]);
                if (order >= 0) return;
            }
        }
    };
    for (size_t order = 0; order < done.size(); ++order) sortOrder(static_cast<int>(order));
    sortOrder(-1);
    // Adds the bones no constraint asked for and those unsorted again by a constraint above them.
    for (const auto& bone : bones) sortBone(*bone);
}

void UpdateCache::sortBone(Bone& bone) {
    if (sorted(bone)) return;
    // The parent goes first because a bone's world transform builds on its parent's.
    if (Bone* parent = bone.getParent()) sortBone(*parent);
    sorted(bone) = true;
    _steps.push_back({&bone, nullptr, nullptr, nullptr});
}

void UpdateCache::sortReset(const std::vector<Bone*>& bones) {
    for (Bone* bone : bones) {
        // Inactive bones keep their sorted flag, otherwise the final sweep would give them steps.
        if (!bone->isActive()) continue;
        // The walk goes below a bone only while it is sorted, and clears the flag after reading
        // it. A bone that already has a step can thus get a second one after the constraint.
        if (sorted(*bone)) sortReset(bone->getChildren());
        sorted(*bone) = false;
    }
}

void UpdateCache::sortIk(IkConstraint& constraint) {
    const IkConstraintData& data = constraint.getData();
    const Skin* skin = _skeleton->getSkin();
    bool active = constraint.getTarget().isActive() &&
                  (!data.skinRequired || (skin && listed(skin->ikConstraints, data)));
    constraint.setActive(active);
    if (!active) return;
    sortBone(constraint.getTarget());
    const auto& chain = constraint.getBones();
    Bone& parent = *chain.front();
    sortBone(parent);
    // The last bone of a longer chain isn't sorted first, so without an earlier step its applied
    // pose has to be reset before the constraint reads it.
    if (chain.size() > 1 && !contains(*chain.back())) _resets.push_back(chain.back());
    _steps.push_back({nullptr, &constraint, nullptr, nullptr});
    sortReset(parent.getChildren());
    // Set after the reset, which may have cleared it: a later bone step would overwrite what the
    // constraint did to this bone.
    sorted(*chain.back()) = true;
}

void UpdateCache::sortTransform(TransformConstraint& constraint) {
    const TransformConstraintData& data = constraint.getData();
    const Skin* skin = _skeleton->getSkin();
    bool active = constraint.getTarget().isActive() &&
                  (!data.skinRequired || (skin && listed(skin->transformConstraints, data)));
    constraint.setActive(active);
    if (!active) return;
    sortBone(constraint.getTarget());
    const auto& constrained = constraint.getBones();
    // Local mode needs only the parents sorted, so a constrained bone may have no step yet and
    // goes to the resets. World mode reads the bones' world transforms, so they are sorted
    // themselves.
    if (data.local) {
        for (Bone* bone : constrained) {
            if (bone->getParent()) sortBone(*bone->getParent());
            if (!contains(*bone)) _resets.push_back(bone);
        }
    } else {
        for (Bone* bone : constrained) sortBone(*bone);
    }
    _steps.push_back({nullptr, nullptr, &constraint, nullptr});
    for (Bone* bone : constrained) sortReset(bone->getChildren());
    // A separate loop, because one constrained bone may lie below another: resetting the other's
    // children would clear a flag set earlier in the same loop.
    for (Bone* bone : constrained) sorted(*bone) = true;
}

void UpdateCache::sortPath(PathConstraint& constraint) {
    const PathConstraintData& data = constraint.getData();
    Slot& slot = constraint.getTarget();
    Bone& slotBone = slot.getBone();
    const Skin* skin = _skeleton->getSkin();
    bool active = slotBone.isActive() &&
                  (!data.skinRequired || (skin && listed(skin->pathConstraints, data)));
    constraint.setActive(active);
    if (!active) return;
    // Any skin may put a path in the slot: its bones come first whichever is shown.
    int slotIndex = slot.getData().index;
    const SkeletonData& skeletonData = _skeleton->getData();
    if (skin) sortPathSkin(*skin, slotIndex, slotBone);
    const Skin* defaultSkin = skeletonData.getDefaultSkin();
    if (defaultSkin && defaultSkin != skin) sortPathSkin(*defaultSkin, slotIndex, slotBone);
    // Repeating a skin handled above adds nothing, as its bones are already sorted.
    for (const auto& other : skeletonData.getSkins()) sortPathSkin(*other, slotIndex, slotBone);
    // The attachment now in the slot is handled by itself, which covers one that no skin lists.
    sortPathBones(slot.getAttachment(), slotBone);
    const auto& constrained = constraint.getBones();
    for (Bone* bone : constrained) sortBone(*bone);
    _steps.push_back({nullptr, nullptr, nullptr, &constraint});
    for (Bone* bone : constrained) sortReset(bone->getChildren());
    for (Bone* bone : constrained) sorted(*bone) = true;
}

void UpdateCache::sortPathSkin(const Skin& skin, int slotIndex, Bone& slotBone) {
    for (const Skin::Entry& entry : skin.getEntries(slotIndex)) {
        sortPathBones(entry.attachment.get(), slotBone);
    }
}

void UpdateCache::sortPathBones(const Attachment* attachment, Bone& slotBone) {
    if (!attachment || attachment->getType() != AttachmentType::Path) return;
    const auto& path = static_cast<const PathAttachment&>(*attachment);
    if (!path.isWeighted()) {
        sortBone(slotBone);
        return;
    }
    const auto& bones = _skeleton->getBones();
    const std::vector<int>& weights = path.getBones();
    // The list holds a count, then that many bone indices, for each vertex: 2, 4, 7, 1, 4 means
    // bones 4 and 7, then bone 4. The second bound stops at the list's end if a count runs past
    // it.
    for (size_t i = 0; i < weights.size();) {
        size_t count = static_cast<size_t>(weights[i++]);
        for (size_t end = i + count; i < end && i < weights.size(); ++i) {
            sortBone(*bones[static_cast<size_t>(weights[i])]);
        }
    }
}

void UpdateCache::run() const {
    // All resets come before the first step, since a constraint may read these bones before any
    // step of theirs.
    for (Bone* bone : _resets) {
        bone->resetApplied();
    }
    for (const UpdateStep& step : _steps) {
        if (step.bone) {
            step.bone->update();
        } else if (step.ik) {
            step.ik->apply();
        } else if (step.transform) {
            step.transform->apply();
        } else {
            step.path->apply();
        }
    }
}

}  // namespace spine
