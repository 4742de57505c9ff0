#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/renderer/PixelBox.h"

namespace engine {

// What a frame drew, command by command in drawing order, kept to find where the next frame
// differs: on a framebuffer that keeps its pixels only those boxes need drawing again.
// Each drawing is listed by a digest of everything its pixels depend on and the pixels it
// may touch; state commands (clips) by a digest of their effect.
class FrameDamage {
public:
    enum class Area { Whole, Nothing, Boxes };

    // Starts the frame's list. `setup` digests what every pixel depends on (framebuffer,
    // viewport, projection, clear colour, rules).
    void begin(uint64_t setup);
    // `material`: drawings in a row of equal material are one draw call.
    void addDrawing(uint64_t digest, const PixelBox& pixels, uint64_t material);
    // A change to one of these redraws the whole frame.
    void addState(uint64_t digest);
    // Something the list cannot describe: this frame is drawn whole, and so is the next.
    void addUnknown();

    // Compares the frame with the last one listed, and keeps it for the next. `frame` is the
    // framebuffer's box; boxes() then holds what to redraw, apart from each other, in passes
    // that together take at most `mostCalls` draw calls (a box reached by every drawing
    // takes no more than the whole frame).
    Area finish(const PixelBox& frame, int mostCalls);
    const std::vector<PixelBox>& boxes() const { return _boxes; }
    // The draw calls of passes over boxes(), as the frame last listed batches them.
    int callsOfPasses() const;

    // The framebuffer no longer shows what the last list drew.
    void forget() { _lastKnown = false; }

    // At most this many boxes: each is a pass over the frame's commands.
    static constexpr size_t kMostBoxes = 4;
    // Past this share of the frame, one whole drawing costs less than the passes.
    static constexpr double kMostBoxedShare = 0.6;

private:
    struct Entry {
        uint64_t digest = 0;
        PixelBox pixels;
        uint64_t material = 0;
        bool state = false;
    };

    Area compare(const PixelBox& frame, int mostCalls);
    // False when a changed entry is a state command.
    bool addChanged(const Entry& entry, const PixelBox& frame);
    void mergeBoxes();
    void mergeCheapestPair();
    int callsOfPasses(const std::vector<Entry>& list) const;

    std::vector<Entry> _last;
    std::vector<Entry> _current;
    uint64_t _lastSetup = 0;
    uint64_t _currentSetup = 0;
    bool _lastKnown = false;
    bool _currentKnown = false;
    std::vector<PixelBox> _boxes;
};

}  // namespace engine
