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

    // Moves the finger to a new place; the first call also fixes where it started.
    void setTouchInfo(int id, const Vec2& location, const Vec2& locationInView);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    // Movement since the previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }
    const Vec2& getLocationInView() const { return _locationInView; }
    const Vec2& getPreviousLocationInView() const { return _previousLocationInView; }
    const Vec2& getStartLocationInView() const { return _startLocationInView; }

private:
    int _id = 0;
    bool _started = false;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
    Vec2 _locationInView;
    Vec2 _previousLocationInView;
    Vec2 _startLocationInView;
};

}  // namespace engine
