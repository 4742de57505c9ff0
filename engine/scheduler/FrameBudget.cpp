/*
 * Measures a frame's budget from its first piece; a piece asked for exactly at the limit is
 * refused.
 */
#include "engine/scheduler/FrameBudget.h"

#include "engine/base/Clock.h"

namespace engine {

bool FrameBudget::mayStart() {
    const int64_t now = Clock::current().nowNanos();
    if (_firstPieceNanos < 0) {
        _firstPieceNanos = now;
        return true;
    }
    return now - _firstPieceNanos < _nanos;
}

}  // namespace engine
