/*
 * Holds one colour, white until set, which onEnter() shows unchanged and onApply() blends toward
 * the next frame's; instances come from create() or clone(), as the constructor is private.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/timeline/Frame.h"

namespace engine::timeline {

// A key frame of the node colour.
class ColorFrame : public Frame {
public:
    static ColorFrame* create();

    const Color3B& getColor() const { return _color; }
    void setColor(const Color3B& color) { _color = color; }

    void onEnter(Frame* next, int currentFrameIndex) override;
    ColorFrame* clone() const override;

protected:
    void onApply(Frame* next, float percent) override;

private:
    ColorFrame() = default;
    Color3B _color = Color3B::WHITE;
};

}  // namespace engine::timeline
