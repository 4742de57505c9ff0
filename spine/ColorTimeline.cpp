#include "spine/ColorTimeline.h"

#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"

namespace spine {

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode) const {
    Slot& slot = *skeleton.getSlots()[_slotIndex];
    const SlotData& data = slot.getData();
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) {
            slot.color = data.color;
            if (_twoColor) slot.darkColor = data.darkColor;
        }
        return;
    }
    float keyed[7];
    valuesAt(time, keyed);
    slot.color.r = blend(data.color.r, slot.color.r, keyed[0], alpha, mode);
    slot.color.g = blend(data.color.g, slot.color.g, keyed[1], alpha, mode);
    slot.color.b = blend(data.color.b, slot.color.b, keyed[2], alpha, mode);
    slot.color.a = blend(data.color.a, slot.color.a, keyed[3], alpha, mode);
    if (!_twoColor) return;
    slot.darkColor.r = blend(data.darkColor.r, slot.darkColor.r, keyed[4], alpha, mode);
    slot.darkColor.g = blend(data.darkColor.g, slot.darkColor.g, keyed[5], alpha, mode);
    slot.darkColor.b = blend(data.darkColor.b, slot.darkColor.b, keyed[6], alpha, mode);
}

}  // namespace spine
