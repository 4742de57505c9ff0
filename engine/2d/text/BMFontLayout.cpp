/*
 * Turns a text into glyph rectangles in three steps: each character gets its advance and kerning
 * from the font, TextLayout arranges them in lines, and each placement with a visible glyph
 * becomes a quad with y flipped to point up. Placements refer to characters by index, so the
 * measured list must keep one entry per character, even for those the font lacks.
 */
#include "engine/2d/text/BMFontLayout.h"

namespace engine {

namespace {

std::vector<TextLayout::Glyph> measure(const BMFontConfiguration& font,
                                       const std::u32string& text) {
    std::vector<TextLayout::Glyph> glyphs;
    glyphs.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const BMFontGlyph* glyph = font.findGlyph(text[i]);
        TextLayout::Glyph placed;
        placed.code = text[i];
        // Line breaks and characters missing from the font take no width but still get an entry,
        // which keeps indexes in step with the text.
        placed.advance = glyph && text[i] != U'\n' ? static_cast<float>(glyph->xAdvance) : 0.0f;
        placed.kerning = i > 0 ? static_cast<float>(font.getKerning(text[i - 1], text[i])) : 0.0f;
        glyphs.push_back(placed);
    }
    return glyphs;
}

}  // namespace

BMFontLayout BMFontLayout::build(const BMFontConfiguration& font, const std::u32string& text,
                                 TextLayout::Settings settings) {
    settings.lineHeight = static_cast<float>(font.getLineHeight());
    std::vector<TextLayout::Glyph> glyphs = measure(font, text);
    TextLayout layout = TextLayout::compute(glyphs, settings);

    BMFontLayout result;
    result._size = layout.getSize();
    result._lineCount = layout.getLines().size();
    for (const TextLayout::Placement& placement : layout.getPlacements()) {
        const BMFontGlyph* glyph = font.findGlyph(glyphs[placement.index].code);
        // A space usually has an empty box: it has already moved the pen through its advance but
        // needs no quad.
        if (!glyph || glyph->width == 0 || glyph->height == 0) continue;
        // Line tops and yOffset count downwards from the top, the label upwards from the bottom.
        // With a height of 40, a line top of 0, a yOffset of 3 and a glyph height of 20, top is 37
        // and the quad starts at y 17.
        float top = result._size.height - layout.getLineTop(placement.line) - glyph->yOffset;
        GlyphQuad quad;
        quad.page = glyph->page;
        quad.quad = Rect(placement.x + glyph->xOffset, top - glyph->height,
                         static_cast<float>(glyph->width), static_cast<float>(glyph->height));
        quad.pageRect = Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                             static_cast<float>(glyph->width), static_cast<float>(glyph->height));
        result._quads.push_back(quad);
    }
    return result;
}

}  // namespace engine
