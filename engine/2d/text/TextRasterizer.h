#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/text/TextLayout.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class FontFreeType;

struct TextStyle {
    Color4B textColor = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
    float outlineSize = 0.0f;  // 0: no outline
    bool shadowEnabled = false;
    Color4B shadowColor = Color4B(0, 0, 0, 128);
    Vec2 shadowOffset = Vec2(2.0f, -2.0f);  // y grows upwards, as in the scene
};

// Premultiplied RGBA pixels of a whole text, top row first. The layout box sits at
// (boxLeft, boxTop); the margin around it holds outline, shadow and overhanging glyphs.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    int boxLeft = 0;
    int boxTop = 0;
    Size boxSize;
};

// Lays a string out with a FreeType face and paints it, with outline and shadow, into one
// bitmap that becomes one texture.
class TextRasterizer {
public:
    static constexpr int MAX_BITMAP_SIDE = 4096;

    // The glyph run of `text` with the face's advances and kerning.
    static std::vector<TextLayout::Glyph> measure(const std::u32string& text,
                                                  const FontFreeType& font);
    // Where every glyph goes; `settings.lineHeight` is taken from the font.
    static TextLayout layOut(const std::vector<TextLayout::Glyph>& glyphs, const FontFreeType& font,
                             TextLayout::Settings settings);
    // `settings.lineHeight` is taken from the font.
    static TextBitmap render(const std::u32string& text, const FontFreeType& font,
                             TextLayout::Settings settings, const TextStyle& style);
};

}  // namespace engine
