#pragma once

#include <vector>

#include "spine/Curve.h"
#include "spine/Timeline.h"

namespace spine {

// A timeline of a fixed number of float values per frame, eased by each frame's curve
// towards the next frame.
class CurveTimeline : public Timeline {
public:
    CurveTimeline(size_t frameCount, size_t valuesPerFrame);

    size_t getValuesPerFrame() const { return _valuesPerFrame; }
    void setFrame(size_t frame, float time, const float* values);
    // The easing from `frame` to the next one.
    void setCurve(size_t frame, const Curve& curve) { _curves[frame] = curve; }
    const float* getFrameValues(size_t frame) const { return &_values[frame * _valuesPerFrame]; }

protected:
    // Eased fraction of the way from `frame` to the next frame at `time`.
    float easedFraction(size_t frame, float time) const;
    // Writes the interpolated values at `time` (which must not be before the first frame).
    void valuesAt(float time, float* out) const;

private:
    size_t _valuesPerFrame;
    std::vector<float> _values;
    std::vector<Curve> _curves;
};

}  // namespace spine
