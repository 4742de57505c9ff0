// Skeleton JSON of any shape must load or give an error text; what loads must pose, animate
// and build geometry without faults.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "spine/AnimationState.h"
#include "spine/AnimationStateData.h"
#include "spine/AttachmentLoader.h"
#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/RuntimeLog.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonBounds.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonGeometry.h"
#include "spine/SkeletonJson.h"
#include "spine/TrackEntry.h"

namespace {

// Makes every attachment without an atlas, so the reader goes as deep as the input allows.
class AnyLoader : public spine::AttachmentLoader {
public:
    std::unique_ptr<spine::RegionAttachment> newRegionAttachment(const spine::Skin&,
                                                                 const std::string& name,
                                                                 const std::string& path,
                                                                 std::string&) override {
        return std::make_unique<spine::RegionAttachment>(name, path);
    }
    std::unique_ptr<spine::MeshAttachment> newMeshAttachment(const spine::Skin&,
                                                             const std::string& name,
                                                             const std::string& path,
                                                             std::string&) override {
        return std::make_unique<spine::MeshAttachment>(name, path);
    }
};

// Uses one skeleton and one animation state for all animations in turn. Nothing resets them in
// between, so each animation starts from the pose and the tracks the previous one left, which also
// brings in the mixing between animations.
void exercise(const spine::SkeletonData& data) {
    spine::Skeleton skeleton(data);
    spine::AnimationStateData mixes(data);
    mixes.setDefaultMix(0.1f);
    spine::AnimationState state(mixes);
    spine::SkeletonGeometry geometry;
    spine::SkeletonBounds bounds;
    std::vector<float> scratch;
    // Each skin replaces the one before, so the last skin is the one the animations below run
    // with.
    for (const auto& skin : data.getSkins()) skeleton.setSkin(skin.get());
    for (const auto& animation : data.getAnimations()) {
        // Three tracks play the same animation in different ways: looped on 0, queued and additive
        // on 1, at half strength on 2.
        state.setAnimation(0, animation.get(), true)->setHoldPrevious(true);
        state.addAnimation(1, animation.get(), false, 0)->setMixBlend(spine::MixBlend::Add);
        if (spine::TrackEntry* two = state.setAnimation(2, animation.get(), false)) {
            two->setAlpha(0.5f);
        }
        // The steps cover a pose before any time has passed, one longer than the 0.1 s default
        // mix, a large jump and a step backwards.
        for (float delta : {0.0f, 0.3f, 1.7f, -0.4f}) {
            state.update(delta);
            state.apply(skeleton);
            // Applying the state changes local bone values only; the geometry and bounds below
            // need the world transforms computed from them.
            skeleton.updateWorldTransform();
        }
        geometry.build(skeleton, spine::Color{}, true);
        bounds.update(skeleton);
        spine::Bounds box;
        skeleton.getBounds(box, scratch);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        spine::RuntimeLog::setSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    // Declared before the reader that is built on it, so it is destroyed after the reader.
    AnyLoader loader;
    spine::SkeletonJson reader(loader);
    auto data =
        reader.readSkeletonData(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (data) exercise(*data);
    return 0;
}
