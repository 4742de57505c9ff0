#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// One finger on the screen. The view keeps the same object from the moment the finger goes
// down until it lifts, so listeners can tell fingers apart by object or by id.
// Locations are in world design units (origin bottom-left); "in view" ones in screen pixels
// (origin top-left).
class Touch : public Ref {
public:
    Touch() = default;
    // A copy is a new object (reference count 1) with the same finger data, for code that
    // finishes a touch later, after the view has let the original go.
    Touch(const Touch& other) : Ref(), _finger(other._finger) {}
    Touch& operator=(const Touch& other) {
        _finger = other._finger;
        return *this;
    }

    // Moves the finger to a new place; the first call also fixes where it started.
    void setTouchInfo(int id, const Vec2& location, const Vec2& locationInView);

    int getId() const { return _finger.id; }
    const Vec2& getLocation() const { return _finger.location; }
    const Vec2& getPreviousLocation() const { return _finger.previousLocation; }
    const Vec2& getStartLocation() const { return _finger.startLocation; }
    // Movement since the previous location.
    Vec2 getDelta() const { return _finger.location - _finger.previousLocation; }
    const Vec2& getLocationInView() const { return _finger.locationInView; }
    const Vec2& getPreviousLocationInView() const { return _finger.previousLocationInView; }
    const Vec2& getStartLocationInView() const { return _finger.startLocationInView; }

private:
    struct Finger {
        int id = 0;
        bool started = false;
        Vec2 location;
        Vec2 previousLocation;
        Vec2 startLocation;
        Vec2 locationInView;
        Vec2 previousLocationInView;
        Vec2 startLocationInView;
    };
    Finger _finger;
};

}  // namespace engine
