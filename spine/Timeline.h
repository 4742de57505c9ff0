#pragma once

#include <algorithm>
#include <cmath>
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
    IkConstraint,
    TransformConstraint,
    PathConstraint
};

// How a timeline's value combines with the pose: Setup blends from the setup pose; First
// also blends from the setup pose, but before the first key it fades what lower layers left
// back to the setup pose; Replace blends from whatever lower layers produced; Add adds the
// keyed change to it.
enum class MixBlend { Setup, First, Replace, Add, Current = Replace };

// Whether an animation is being mixed in or out: attachment and draw-order keys of one being
// mixed out do not apply.
enum class MixDirection { In, Out };

// Keys over time for one property. Frame times are in seconds and never decrease.
class Timeline {
public:
    explicit Timeline(size_t frameCount) : _times(frameCount, 0.0f) {}
    virtual ~Timeline() = default;

    virtual TimelineType getType() const = 0;
    // Same value for every timeline that animates the same property (kind and target).
    virtual int getPropertyId() const = 0;
    // Poses the skeleton at `time`; alpha 1 takes the keyed value, less blends towards it.
    virtual void apply(Skeleton& skeleton, float time, float alpha, MixBlend blend,
                       MixDirection direction = MixDirection::In) const = 0;
    // Discrete timelines (attachments, draw order) switch instead of blending.
    virtual bool isDiscrete() const { return false; }

    // The same angle in -180..180 (180 itself becomes -180), as keyed turns are measured.
    static float wrapDegrees(float degrees) {
        return degrees - 360 * (std::floor(degrees / 360 - 0.5f) + 1);
    }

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
        switch (mode) {
            case MixBlend::Setup:
                return setup + (target - setup) * alpha;
            case MixBlend::First:
            case MixBlend::Replace:
                return current + (target - current) * alpha;
            case MixBlend::Add:
                return current + (target - setup) * alpha;
        }
        return target;
    }
    bool beforeFirstFrame(float time) const { return _times.empty() || time < _times[0]; }
    // The last frame at or before `time`; 0 when `time` comes before every frame.
    size_t frameAt(float time) const {
        auto after = std::upper_bound(_times.begin(), _times.end(), time);
        return after == _times.begin() ? 0 : static_cast<size_t>(after - _times.begin()) - 1;
    }

private:
    std::vector<float> _times;
};

}  // namespace spine
