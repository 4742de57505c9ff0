/*
 * Animates a slot's colour and, for two-colour keys, its dark colour. apply() samples four or
 * seven floats and either writes them outright at full alpha or blends towards them from the setup
 * or current colour. Results taken from keys are clamped to 0..1, and slots on inactive bones are
 * skipped.
 */
#include "spine/ColorTimeline.h"

#include <algorithm>

#include "spine/Bone.h"
#include "spine/Skeleton.h"
#include "spine/SlotData.h"

namespace spine {
namespace {

// Moves each channel by alpha of the way to `to`, clamped to 0..1 as colours are.
void blendColor(Color& color, float r, float g, float b, float a, float alpha, bool withAlpha) {
    color.r = std::clamp(color.r + (r - color.r) * alpha, 0.0f, 1.0f);
    color.g = std::clamp(color.g + (g - color.g) * alpha, 0.0f, 1.0f);
    color.b = std::clamp(color.b + (b - color.b) * alpha, 0.0f, 1.0f);
    // Dark colours pass withAlpha as false, so their alpha component stays as it was.
    if (withAlpha) color.a = std::clamp(color.a + (a - color.a) * alpha, 0.0f, 1.0f);
}

}  // namespace

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
                          MixDirection) const {
    Slot& slot = *skeleton.getSlots()[_slotIndex];
    if (!slot.getBone().isActive()) return;
    const SlotData& data = slot.getData();
    if (beforeFirstFrame(time)) {
        if (mode == MixBlend::Setup) {
            slot.color = data.color;
            if (_twoColor) slot.darkColor = data.darkColor;
        } else if (mode == MixBlend::First) {
            const Color& c = data.color;
            blendColor(slot.color, c.r, c.g, c.b, c.a, alpha, true);
            const Color& d = data.darkColor;
            if (_twoColor) blendColor(slot.darkColor, d.r, d.g, d.b, 0, alpha, false);
        }
        return;
    }
    // Sized for two-colour keys; single-colour timelines fill only the first four entries, so k[4]
    // onwards may be read only when _twoColor is set.
    float k[7];
    valuesAt(time, k);
    if (alpha == 1) {
        slot.color = {std::clamp(k[0], 0.0f, 1.0f), std::clamp(k[1], 0.0f, 1.0f),
                      std::clamp(k[2], 0.0f, 1.0f), std::clamp(k[3], 0.0f, 1.0f)};
        if (_twoColor) {
            slot.darkColor = {std::clamp(k[4], 0.0f, 1.0f), std::clamp(k[5], 0.0f, 1.0f),
                              std::clamp(k[6], 0.0f, 1.0f), 1};
        }
        return;
    }
    // Setup restarts from the setup colour, so repeated calls do not accumulate. Other modes, Add
    // included, move from the current colour: 0.2 towards 1 at alpha 0.5 gives 0.6.
    if (mode == MixBlend::Setup) {
        slot.color = data.color;
        if (_twoColor) slot.darkColor = data.darkColor;
    }
    blendColor(slot.color, k[0], k[1], k[2], k[3], alpha, true);
    if (_twoColor) blendColor(slot.darkColor, k[4], k[5], k[6], 0, alpha, false);
}

}  // namespace spine
