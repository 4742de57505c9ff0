#pragma once

#include <string>
#include <vector>

#include "engine/2d/text/BMFontConfiguration.h"
#include "engine/2d/text/TextLayout.h"
#include "engine/math/Rect.h"

namespace engine {

// Places the characters of a bitmap-font text: one rectangle per visible glyph, in the
// label's space (origin bottom left, y up), with the source rectangle on its page.
class BMFontLayout {
public:
    struct GlyphQuad {
        int page = 0;
        Rect quad;      // in the label
        Rect pageRect;  // in page pixels, origin top left
    };

    // `settings.lineHeight` is taken from the font. Characters the font lacks are skipped.
    static BMFontLayout build(const BMFontConfiguration& font, const std::u32string& text,
                              TextLayout::Settings settings);

    const Size& getSize() const { return _size; }
    const std::vector<GlyphQuad>& getQuads() const { return _quads; }
    size_t getLineCount() const { return _lineCount; }

private:
    Size _size;
    std::vector<GlyphQuad> _quads;
    size_t _lineCount = 0;
};

}  // namespace engine
