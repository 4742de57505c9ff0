#pragma once

#include <cstdint>

namespace engine {
class Touch;
}

class QelBase;

// What a touch callback is told. It lives only for the call: never keep the pointer.
// Points are in the parent's space of the node; "world" values are in design units of the
// screen. For a moving node, x and y of the will-move-to and moving reports are the
// proposed node position instead (already clamped); a will-move-to callback may change them.
class QelTouchEvent {
public:
    float x = 0.0f;
    float y = 0.0f;
    // Against the touch-down point, in the parent's space.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // Against the touch-down point, in world space.
    float worldOffsetX = 0.0f;
    float worldOffsetY = 0.0f;
    // The largest absolute world offsets since touch-down.
    float maxOffsetX = 0.0f;
    float maxOffsetY = 0.0f;
    // Against the previous event of this touch, in world space.
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    // Against the world point where the drag last turned round.
    float turnOffsetX = 0.0f;
    float turnOffsetY = 0.0f;
    // Milliseconds since touch-down.
    int64_t duration = 0;
    engine::Touch* touch = nullptr;
    QelBase* owner = nullptr;

    // The owner's click flag: clearing it cancels the click this touch would give.
    bool isClick() const;
    void setIsClick(bool click);

    // Whether the finger left sideways (or up and down): beyond `distance` along that axis,
    // never more than `drift` across it, and steeper than `along` : `drift`.
    bool isDragOutLeft(float along, float drift, float distance) const;
    bool isDragOutRight(float along, float drift, float distance) const;
    bool isDragOutLeftRight(float along, float drift, float distance) const;
    bool isDragOutUp(float along, float drift, float distance) const;
    bool isDragOutDown(float along, float drift, float distance) const;
    bool isDragOutUpDown(float along, float drift, float distance) const;
    bool isDragOut(float along, float drift, float distance) const;

private:
    bool isMostlyHorizontal(float along, float drift) const;
    bool isMostlyVertical(float along, float drift) const;
};
