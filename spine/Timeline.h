#pragma once

#include <cstddef>
#include <vector>

namespace spine {

class Skeleton;

enum class TimelineType {
    Rotate,
    Translate,
    Scale,
    Shear,
    Attachment,
    Color,
    Deform,
    Event,
    DrawOrder,
    IkConstraint
};

// How a timeline's value combines with the pose: Setup blends from the setup pose (the first
// layer of a pose), Current from whatever lower layers produced.
enum class MixBlend { Setup, Current };

// Keys over time for one property. Frame times are in seconds and never decrease.
class Timeline {
public:
    explicit Timeline(size_t frameCount) : _times(frameCount, 0.0f) {}
    virtual ~Timeline() = default;

    virtual TimelineType getType() const = 0;
    // Same value for every timeline that animates the same property (kind and target).
    virtual int getPropertyId() const = 0;
    // Poses the skeleton at `time`; alpha 1 takes the keyed value, less blends towards it.
    virtual void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend) const = 0;
    // Discrete timelines (attachments, draw order) switch instead of blending.
    virtual bool isDiscrete() const { return false; }

    size_t getFrameCount() const { return _times.size(); }
    float getFrameTime(size_t frame) const { return _times[frame]; }
    void setFrameTime(size_t frame, float time) { _times[frame] = time; }
    float getDuration() const { return _times.empty() ? 0.0f : _times.back(); }

protected:
    static int propertyId(TimelineType type, int target) {
        return (static_cast<int>(type) << 24) + target;
    }
    // Blends `current` (or the setup value, for MixBlend::Setup) towards `target`.
    static float blend(float setup, float current, float target, float alpha, MixBlend mode) {
        float base = mode == MixBlend::Setup ? setup : current;
        return base + (target - base) * alpha;
    }
    bool beforeFirstFrame(float time) const { return _times.empty() || time < _times[0]; }
    // The last frame at or before `time`; 0 when `time` comes before every frame.
    size_t frameAt(float time) const;

private:
    std::vector<float> _times;
};

}  // namespace spine
