/*
 * Holds the loaded description of a skeleton: bones, slots, skins, events, animations, constraints
 * and general settings. The loader classes named as friends fill the private fields; other code
 * uses the getters and the find methods. The parts refer to one another by plain pointers, which
 * stay valid because each part is a separate heap object owned by one of the lists here.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spine/Animation.h"
#include "spine/BoneData.h"
#include "spine/EventData.h"
#include "spine/IkConstraintData.h"
#include "spine/PathConstraintData.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"
#include "spine/TransformConstraintData.h"

namespace spine {

// Everything read from a skeleton file. Stateless once loaded, so any number of skeletons
// and threads may share it.
class SkeletonData {
public:
    SkeletonData() = default;
    // Bones, slots and constraints point at objects owned here, so a copied set of lists would
    // still refer to the original. Declaring these also leaves the class without a move
    // constructor.
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // In file order, with a parent before its children; a bone's `index` is its position in this
    // list.
    const std::vector<std::unique_ptr<BoneData>>& getBones() const { return _bones; }
    const std::vector<std::unique_ptr<SlotData>>& getSlots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return _skins; }
    const std::vector<std::unique_ptr<EventData>>& getEvents() const { return _events; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return _animations; }
    // Constraints are listed in file order. Their `order` values are stored but not applied to the
    // list.
    const std::vector<std::unique_ptr<IkConstraintData>>& getIkConstraints() const {
        return _ikConstraints;
    }
    const std::vector<std::unique_ptr<TransformConstraintData>>& getTransformConstraints() const {
        return _transformConstraints;
    }
    const std::vector<std::unique_ptr<PathConstraintData>>& getPathConstraints() const {
        return _pathConstraints;
    }
    // The skin named "default", or null.
    const Skin* getDefaultSkin() const { return _defaultSkin; }

    // The find methods search linearly and return null for an unknown name, so keep the result
    // rather than looking it up every frame.
    const BoneData* findBone(std::string_view name) const;
    const SlotData* findSlot(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const EventData* findEvent(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    const IkConstraintData* findIkConstraint(std::string_view name) const;
    const TransformConstraintData* findTransformConstraint(std::string_view name) const;
    const PathConstraintData* findPathConstraint(std::string_view name) const;

    const std::string& getVersion() const { return _version; }
    const std::string& getHash() const { return _hash; }
    // Setup-pose bounds written by the editor.
    float getX() const { return _x; }
    // Like the other bounds, already multiplied by the loader's scale.
    float getY() const { return _y; }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    float getFps() const { return _fps; }
    const std::string& getImagesPath() const { return _imagesPath; }
    const std::string& getAudioPath() const { return _audioPath; }

private:
    friend class SkeletonJson;
    friend class SkinJson;
    friend class AnimationJson;

    // Held by pointer so that a bone's address survives growth of the list: later bones store
    // parent pointers while it is still being filled.
    std::vector<std::unique_ptr<BoneData>> _bones;
    std::vector<std::unique_ptr<SlotData>> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    // Not owned; the skin itself belongs to _skins.
    const Skin* _defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> _events;
    std::vector<std::unique_ptr<Animation>> _animations;
    std::vector<std::unique_ptr<IkConstraintData>> _ikConstraints;
    std::vector<std::unique_ptr<TransformConstraintData>> _transformConstraints;
    std::vector<std::unique_ptr<PathConstraintData>> _pathConstraints;
    std::string _version;
    std::string _hash;
    float _x = 0;
    float _y = 0;
    float _width = 0;
    float _height = 0;
    // Stays in force when the file has no `skeleton` object; the JSON reader uses the same default
    // for a missing `fps`.
    float _fps = 30;
    std::string _imagesPath;
    std::string _audioPath;
};

}  // namespace spine
