/*
 * Stores keyed floats in one flat array and interpolates them for derived timelines. valuesAt()
 * picks the frame at a time, eases the fraction with that frame's curve and mixes towards the next
 * frame.
 */
#include "spine/CurveTimeline.h"

namespace spine {

CurveTimeline::CurveTimeline(size_t frameCount, size_t valuesPerFrame)
    : Timeline(frameCount),
      _valuesPerFrame(valuesPerFrame),
      _values(frameCount * valuesPerFrame, 0.0f),
      _curves(frameCount, Curve::linear()) {}

void CurveTimeline::setFrame(size_t frame, float time, const float* values) {
    setFrameTime(frame, time);
    // With three values per frame, frame 2 occupies entries 6 to 8.
    for (size_t i = 0; i < _valuesPerFrame; ++i) _values[frame * _valuesPerFrame + i] = values[i];
}

float CurveTimeline::easedFraction(size_t frame, float time) const {
    if (frame + 1 >= getFrameCount()) return 0;
    float start = getFrameTime(frame);
    float span = getFrameTime(frame + 1) - start;
    // Two keys at the same time leave no span to divide by, so the later key counts as reached.
    float linear = span > 0 ? (time - start) / span : 1.0f;
    return _curves[frame].apply(linear);
}

void CurveTimeline::valuesAt(float time, float* out) const {
    size_t frame = frameAt(time);
    const float* from = getFrameValues(frame);
    // The last frame has no successor, so its values are held from then on.
    if (frame + 1 >= getFrameCount()) {
        for (size_t i = 0; i < _valuesPerFrame; ++i) out[i] = from[i];
        return;
    }
    const float* to = getFrameValues(frame + 1);
    float fraction = easedFraction(frame, time);
    for (size_t i = 0; i < _valuesPerFrame; ++i) out[i] = from[i] + (to[i] - from[i]) * fraction;
}

}  // namespace spine
