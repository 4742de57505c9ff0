#pragma once

#include <cstdint>

namespace engine {

// The share of one frame that the main thread may spend finishing background loads (textures
// made from decoded pictures, their callbacks, the pre-loader's steps). What does not fit waits
// for the next frame, so a burst of finished loads never stalls the screen. The first piece of
// a frame always runs, so the work moves on however slow a piece is. Time is read from the
// engine's clock, from the moment the frame's first piece starts.
class FrameBudget {
public:
    static constexpr int64_t kDefaultNanos = 4'000'000;

    explicit FrameBudget(int64_t nanos = kDefaultNanos) : _nanos(nanos) {}

    // The scheduler calls this at the start of every frame.
    void startFrame() { _firstPieceNanos = -1; }
    // Whether one more piece may start now.
    bool mayStart();

    void setNanos(int64_t nanos) { _nanos = nanos; }
    int64_t getNanos() const { return _nanos; }

private:
    int64_t _nanos;
    // When the frame's first piece started; -1 before it.
    int64_t _firstPieceNanos = -1;
};

}  // namespace engine
