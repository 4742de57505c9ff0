#pragma once

#include <GLES2/gl2.h>

namespace engine {

// Nested stencil masks, one stencil bit per level: content drawn inside level n passes
// only where the masks of levels 1..n all let it through, so nested clipping shows the
// intersection. Used while executing (from custom commands of clipping nodes).
class StencilStack {
public:
    static constexpr int kMaxLayers = 8;

    // Starts a new level and sets GL up to draw its mask (colour writes off). Inverted
    // masks let content through outside the mask's shape. False when the stencil bits are
    // exhausted (content is then drawn unclipped, with a log line).
    bool beginMask(bool inverted);
    // Switches from drawing the mask to drawing the clipped content.
    void endMask();
    // Leaves the level, restoring the parent level's test (or none).
    void pop();
    int getDepth() const { return _depth; }
    // Render targets have stencil buffers of their own: drawing into one starts from no
    // level and returns to the saved levels afterwards.
    int beginTarget();
    void endTarget(int savedDepth);
    // The outermost level resets the whole depth-stencil buffer instead of its own bit: a
    // full clear is far cheaper for the software rasterizer than a masked one, and is safe
    // while nothing tests depth and every deeper level resets its own bit before use.
    void setClearWholeBufferAtFirstLevel(bool value) { _clearWholeBufferAtFirstLevel = value; }
    // Forget everything (a new context or frame buffer).
    void reset() {
        _depth = 0;
        _overflow = 0;
    }

private:
    void applyContentTest() const;
    void resetBit(GLuint bit, bool inverted) const;
    int _depth = 0;
    int _overflow = 0;
    bool _clearWholeBufferAtFirstLevel = false;
};

}  // namespace engine
