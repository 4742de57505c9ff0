#pragma once

#include "engine/math/Vec2.h"
#include "engine/timeline/Frame.h"

namespace engine::timeline {

// A key frame of a two-number property: position, scale x and y, rotation skews x and y, or
// the anchor point.
class PointFrame : public Frame {
public:
    enum class Property { Position, Scale, RotationSkew, AnchorPoint };

    static PointFrame* create(Property property);

    Property getProperty() const { return _property; }
    const Vec2& getValue() const { return _value; }
    void setValue(const Vec2& value) { _value = value; }

    void onEnter(Frame* next, int currentFrameIndex) override;
    PointFrame* clone() const override;

protected:
    void onApply(Frame* next, float percent) override;

private:
    explicit PointFrame(Property property) : _property(property) {}
    void show(const Vec2& value) const;

    Property _property;
    Vec2 _value;
};

}  // namespace engine::timeline
