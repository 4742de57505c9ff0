#pragma once

#include <cstddef>
#include <vector>

#include "engine/2d/text/TextAlignment.h"
#include "engine/math/Size.h"

namespace engine {

// Places a run of glyphs into lines: explicit breaks at '\n', wrapping at a maximum width
// (between words, or anywhere when asked; ideographs may always break), and horizontal and
// vertical alignment inside the box. Knows nothing of fonts: the caller gives advances.
class TextLayout {
public:
    struct Glyph {
        char32_t code = 0;
        float advance = 0.0f;
        // Added before this glyph when it follows another on the same line.
        float kerning = 0.0f;
    };
    struct Settings {
        // 0: lines are as long as their text.
        float maxWidth = 0.0f;
        // 0: the box is as tall as the text.
        float boxHeight = 0.0f;
        float lineHeight = 0.0f;
        bool breakWithoutSpace = false;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
    };
    // A laid-out glyph: `index` into the input, `x` from the box's left edge.
    struct Placement {
        size_t index = 0;
        float x = 0.0f;
        int line = 0;
    };
    struct Line {
        size_t begin = 0;  // into placements
        size_t end = 0;
        float width = 0.0f;
    };

    static TextLayout compute(const std::vector<Glyph>& glyphs, const Settings& settings);

    const std::vector<Placement>& getPlacements() const { return _placements; }
    const std::vector<Line>& getLines() const { return _lines; }
    // The box: the given width and height where set, else the text's extent.
    const Size& getSize() const { return _size; }
    // Distance from the top of the box down to the top of `line`.
    float getLineTop(int line) const { return _firstLineTop + line * _lineHeight; }

private:
    void place(const std::vector<Glyph>& glyphs, const Settings& settings);
    bool isLineEmpty() const { return _placements.size() == _lineBegin; }
    float penFor(const Glyph& glyph) const;
    void append(const std::vector<Glyph>& glyphs, size_t index);
    void wrapAfter(const std::vector<Glyph>& glyphs, size_t keep);
    void closeLine(const std::vector<Glyph>& glyphs);
    void align(const Settings& settings);

    std::vector<Placement> _placements;
    std::vector<Line> _lines;
    Size _size;
    float _lineHeight = 0.0f;
    float _firstLineTop = 0.0f;
    // Working state while placing.
    size_t _lineBegin = 0;
    float _penX = 0.0f;
    int _lineIndex = 0;
};

}  // namespace engine
