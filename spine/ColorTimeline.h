#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// A slot's colour (r, g, b, a per frame) and, for two-colour keys, also its dark colour
// (r, g, b more).
class ColorTimeline : public CurveTimeline {
public:
    ColorTimeline(size_t frameCount, int slotIndex, bool twoColor)
        : CurveTimeline(frameCount, twoColor ? 7 : 4), _slotIndex(slotIndex), _twoColor(twoColor) {}

    TimelineType getType() const override { return TimelineType::Color; }
    int getPropertyId() const override { return propertyId(TimelineType::Color, _slotIndex); }
    int getSlotIndex() const { return _slotIndex; }
    bool isTwoColor() const { return _twoColor; }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;

private:
    int _slotIndex;
    bool _twoColor;
};

}  // namespace spine
