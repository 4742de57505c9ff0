/*
 * Updates a finger's positions. First call at x = 10: start, previous and current are all 10,
 * delta 0. Next at 13: previous 10, delta 3.
 */
#include "engine/event/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& locationInView) {
    Finger& f = _finger;
    f.id = id;
    if (!f.started) {
        f.started = true;
        f.startLocation = f.location = location;
        f.startLocationInView = f.locationInView = locationInView;
    }
    // Must precede the new location, or the delta would always be zero.
    f.previousLocation = f.location;
    f.previousLocationInView = f.locationInView;
    f.location = location;
    f.locationInView = locationInView;
}

}  // namespace engine
