#pragma once

#include <vector>

#include "spine/Timeline.h"

namespace spine {

// The order slots are drawn in. Each frame lists slot indices back to front; an empty list
// means the setup order.
class DrawOrderTimeline : public Timeline {
public:
    explicit DrawOrderTimeline(size_t frameCount) : Timeline(frameCount), _orders(frameCount) {}

    TimelineType getType() const override { return TimelineType::DrawOrder; }
    int getPropertyId() const override { return propertyId(TimelineType::DrawOrder, 0); }
    bool isDiscrete() const override { return true; }
    // `order` must be a permutation of all slot indices, or empty.
    void setFrame(size_t frame, float time, std::vector<int> order);
    const std::vector<int>& getFrameOrder(size_t frame) const { return _orders[frame]; }
    void apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
               MixDirection direction) const override;

private:
    std::vector<std::vector<int>> _orders;
};

}  // namespace spine
