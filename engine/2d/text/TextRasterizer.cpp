/*
 * Paints a string into one premultiplied bitmap. Rendering measures the glyphs, lays them out,
 * sizes the bitmap from the layout box plus a margin, stamps glyph coverage into separate fill and
 * outline planes, and only then mixes in the colours. Both planes have the bitmap's dimensions and
 * share its pixel coordinates, so the margin used for stamping must be the one the bitmap was
 * sized with.
 */
#include "engine/2d/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/text/FontFreeType.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "TextRasterizer";

// One channel of coverage the size of the bitmap; glyphs merge by taking the maximum so
// overlapping neighbours do not darken.
struct CoveragePlane {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;

    CoveragePlane(int w, int h) : width(w), height(h), alpha(static_cast<size_t>(w) * h, 0) {}

    // Pixels outside the plane are skipped, because a glyph may overhang the margin or lie in a
    // part that the size limit cut off. Where coverages of 200 and 90 meet, 200 stays.
    void stamp(const GlyphCoverage& glyph, int originX, int originY) {
        for (int row = 0; row < glyph.height; ++row) {
            int y = originY + row;
            if (y < 0 || y >= height) continue;
            for (int column = 0; column < glyph.width; ++column) {
                int x = originX + column;
                if (x < 0 || x >= width) continue;
                uint8_t& target = alpha[static_cast<size_t>(y) * width + x];
                target =
                    std::max(target, glyph.alpha[static_cast<size_t>(row) * glyph.width + column]);
            }
        }
    }

    // Reads beyond the edge give zero, so the shadow can sample at shifted positions without
    // bounds checks of its own.
    uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return alpha[static_cast<size_t>(y) * width + x];
    }
};

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// Colour alpha and coverage multiply: alpha 128 at full coverage gives a of about 0.5, and a red
// of 255 then gives r of about 0.5 too.
Premultiplied tinted(const Color4B& color, uint8_t coverage) {
    float a = color.a / 255.0f * coverage / 255.0f;
    return {color.r / 255.0f * a, color.g / 255.0f * a, color.b / 255.0f * a, a};
}

Premultiplied over(const Premultiplied& top, const Premultiplied& below) {
    float keep = 1.0f - top.a;
    return {top.r + below.r * keep, top.g + below.g * keep, top.b + below.b * keep,
            top.a + below.a * keep};
}

// The margin is the same on all four sides, so the shadow's direction does not matter. An outline
// of 3 with a shadow offset of (2, -2) gives 3 + 2 + 2 = 7.
int marginFor(const TextStyle& style) {
    float shadow = style.shadowEnabled
                       ? std::max(std::fabs(style.shadowOffset.x), std::fabs(style.shadowOffset.y))
                       : 0.0f;
    // Two extra pixels catch antialiasing and glyphs that overhang their advance.
    return static_cast<int>(std::ceil(std::max(style.outlineSize, 0.0f) + shadow)) + 2;
}

// Fixes the dimensions but leaves the pixels unallocated. Without placements the width stays 0,
// which tells the renderer to stop; otherwise the margin alone makes it positive. The box size is
// filled in either way.
TextBitmap emptyBitmap(const TextLayout& layout, const TextStyle& style) {
    TextBitmap bitmap;
    bitmap.boxSize = layout.getSize();
    if (layout.getPlacements().empty()) return bitmap;
    int margin = marginFor(style);
    bitmap.boxLeft = margin;
    bitmap.boxTop = margin;
    bitmap.width = static_cast<int>(std::ceil(bitmap.boxSize.width)) + 2 * margin;
    bitmap.height = static_cast<int>(std::ceil(bitmap.boxSize.height)) + 2 * margin;
    int side = TextRasterizer::MAX_BITMAP_SIDE;
    // Cutting happens before the planes are allocated, which bounds their memory. The box size
    // keeps its full value, and the top left part of the text is what remains.
    if (bitmap.width > side || bitmap.height > side) {
        logWarning(kTag, "text of %d x %d pixels is cut to %d", bitmap.width, bitmap.height, side);
        bitmap.width = std::min(bitmap.width, side);
        bitmap.height = std::min(bitmap.height, side);
    }
    return bitmap;
}

// Renders every placed glyph into a plane, optionally grown by an outline.
struct GlyphStamper {
    const FontFreeType& font;
    const TextLayout& layout;
    const std::vector<TextLayout::Glyph>& glyphs;
    int margin;

    void stamp(CoveragePlane& plane, float outlineSize) const {
        for (const TextLayout::Placement& placement : layout.getPlacements()) {
            char32_t code = glyphs[placement.index].code;
            if (code == U' ' || code == U'\t') continue;
            // Pen and baseline are rounded to whole pixels because planes are stamped on the pixel
            // grid.
            int penX = margin + static_cast<int>(std::lround(placement.x));
            float baseline = layout.getLineTop(placement.line) + font.getAscender();
            int baselineY = margin + static_cast<int>(std::lround(baseline));
            GlyphCoverage glyph = font.renderGlyph(code, outlineSize);
            // The glyph's top counts upwards from the baseline while rows count downwards, hence
            // the subtraction: baseline row 30 and top 12 start at row 18.
            plane.stamp(glyph, penX + glyph.left, baselineY - glyph.top);
        }
    }
};

void writePixel(uint8_t* out, const Premultiplied& pixel) {
    out[0] = static_cast<uint8_t>(std::lround(pixel.r * 255.0f));
    out[1] = static_cast<uint8_t>(std::lround(pixel.g * 255.0f));
    out[2] = static_cast<uint8_t>(std::lround(pixel.b * 255.0f));
    out[3] = static_cast<uint8_t>(std::lround(pixel.a * 255.0f));
}

// Shadow below outline below fill, premultiplied "over" at every pixel.
void compose(TextBitmap& bitmap, const CoveragePlane& fill, const CoveragePlane& outline,
             const TextStyle& style) {
    bool outlined = style.outlineSize > 0.0f;
    // An outlined text casts the shadow of its outline shape, not of the thinner fill.
    const CoveragePlane& silhouette = outlined ? outline : fill;
    int shadowDx = static_cast<int>(std::lround(style.shadowOffset.x));
    // The offset's y grows upwards but rows grow downwards, so the sign flips. With (2, -2) the
    // pixel at (10, 10) samples (8, 8), putting the shadow right and below.
    int shadowDy = -static_cast<int>(std::lround(style.shadowOffset.y));
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height * 4);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            Premultiplied pixel;
            if (style.shadowEnabled) {
                pixel = tinted(style.shadowColor, silhouette.at(x - shadowDx, y - shadowDy));
            }
            if (outlined) pixel = over(tinted(style.outlineColor, outline.at(x, y)), pixel);
            pixel = over(tinted(style.textColor, fill.at(x, y)), pixel);
            writePixel(&bitmap.pixels[(static_cast<size_t>(y) * bitmap.width + x) * 4], pixel);
        }
    }
}

}  // namespace

std::vector<TextLayout::Glyph> TextRasterizer::measure(const std::u32string& text,
                                                       const FontFreeType& font) {
    std::vector<TextLayout::Glyph> glyphs;
    glyphs.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        TextLayout::Glyph glyph;
        glyph.code = text[i];
        glyph.advance = text[i] == U'\n' ? 0.0f : font.getAdvance(text[i]);
        // Filled in without regard to line breaks; the layout ignores it for the first glyph of a
        // line.
        glyph.kerning = i > 0 ? font.getKerning(text[i - 1], text[i]) : 0.0f;
        glyphs.push_back(glyph);
    }
    return glyphs;
}

TextLayout TextRasterizer::layOut(const std::vector<TextLayout::Glyph>& glyphs,
                                  const FontFreeType& font, TextLayout::Settings settings) {
    settings.lineHeight = font.getLineHeight();
    return TextLayout::compute(glyphs, settings);
}

TextBitmap TextRasterizer::render(const std::u32string& text, const FontFreeType& font,
                                  TextLayout::Settings settings, const TextStyle& style) {
    std::vector<TextLayout::Glyph> glyphs = measure(text, font);
    TextLayout layout = layOut(glyphs, font, settings);
    TextBitmap bitmap = emptyBitmap(layout, style);
    if (bitmap.width == 0) return bitmap;
    CoveragePlane fill(bitmap.width, bitmap.height);
    CoveragePlane outline(bitmap.width, bitmap.height);
    GlyphStamper stamper{font, layout, glyphs, bitmap.boxLeft};
    stamper.stamp(fill, 0.0f);
    // Must use the same condition as the compositing step, which reads this plane only when the
    // outline size is positive.
    if (style.outlineSize > 0.0f) stamper.stamp(outline, style.outlineSize);
    compose(bitmap, fill, outline, style);
    return bitmap;
}

}  // namespace engine
