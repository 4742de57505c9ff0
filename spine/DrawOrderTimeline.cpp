/*
 * Rewrites the skeleton's draw order from the key in force at a time, or from the setup order.
 * Orders switch whole, so alpha is ignored.
 */
#include "spine/DrawOrderTimeline.h"

#include "spine/Skeleton.h"

namespace spine {

void DrawOrderTimeline::setFrame(size_t frame, float time, std::vector<int> order) {
    setFrameTime(frame, time);
    _orders[frame] = std::move(order);
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float, MixBlend mode,
                              MixDirection direction) const {
    std::vector<Slot*>& drawOrder = skeleton.getDrawOrder();
    const auto& slots = skeleton.getSlots();
    const std::vector<int>* order = nullptr;
    // Mixing out in Setup mode restores the setup order whatever the time.
    bool toSetup = direction == MixDirection::Out && mode == MixBlend::Setup;
    if (!toSetup && beforeFirstFrame(time)) {
        // Replace and Add keep the current order before the first key.
        if (mode != MixBlend::Setup && mode != MixBlend::First) return;
    } else if (!toSetup) {
        order = &_orders[frameAt(time)];
    }
    // An empty key (or one that does not fit) stands for the setup order.
    if (!order || order->size() != slots.size()) {
        for (size_t i = 0; i < slots.size(); ++i) drawOrder[i] = slots[i].get();
        return;
    }
    // An order of {2, 0, 1} puts slot 2 first, at the back.
    for (size_t i = 0; i < slots.size(); ++i) drawOrder[i] = slots[(*order)[i]].get();
}

}  // namespace spine
