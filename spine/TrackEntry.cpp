/*
 * Reads an entry's track time against its animation; a looping entry is complete after one pass.
 */
#include "spine/TrackEntry.h"

#include "spine/Animation.h"

namespace spine {

float TrackEntry::getAnimationTime() const {
    return Animation::animationTime(_trackTime, _animation->getDuration(), _loop);
}

bool TrackEntry::isComplete() const {
    return _trackTime >= _animation->getDuration();
}

}  // namespace spine
