/*
 * Pairs a number with the property it drives; onEnter() and onApply() both write it through
 * show(), which picks the node's setter.
 */
#pragma once

#include "engine/timeline/Frame.h"

namespace engine::timeline {

// A key frame of a whole-number property: opacity (0 to 255) or local z-order.
class IntFrame : public Frame {
public:
    enum class Property { Alpha, ZOrder };

    static IntFrame* create(Property property);

    Property getProperty() const { return _property; }
    int getValue() const { return _value; }
    void setValue(int value) { _value = value; }

    void onEnter(Frame* next, int currentFrameIndex) override;
    IntFrame* clone() const override;

protected:
    void onApply(Frame* next, float percent) override;

private:
    explicit IntFrame(Property property) : _property(property) {}
    void show(int value) const;

    // Chosen at creation and without a setter; onApply() blends only with a frame of the same
    // property.
    Property _property;
    int _value = 0;
};

}  // namespace engine::timeline
