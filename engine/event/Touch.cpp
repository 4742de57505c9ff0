#include "engine/event/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& locationInView) {
    _id = id;
    if (!_started) {
        _started = true;
        _startLocation = location;
        _startLocationInView = locationInView;
        _location = location;
        _locationInView = locationInView;
    }
    _previousLocation = _location;
    _previousLocationInView = _locationInView;
    _location = location;
    _locationInView = locationInView;
}

}  // namespace engine
