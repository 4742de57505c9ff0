/*
 * Measures the glyphs, packs their boxes onto a page, then paints each at its place while
 * recording the same numbers for the description. The glyph list and the packed places share one
 * order, so index i means the same glyph in both. One OutlinedFont serves measuring, painting and
 * kerning, and it has to outlive the paths it hands out, because they load their outlines from it
 * when drawn.
 */
#include "tools/write-bmfont/BMFontBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/contentkit/Canvas.h"
#include "tools/contentkit/ShapePainter.h"
#include "tools/skelwriter/AtlasPacker.h"
#include "tools/write-bmfont/FntWriter.h"
#include "tools/write-bmfont/OutlinedFont.h"

namespace content {

namespace {

// A character the font lacks throws in font.glyph, so the build fails instead of leaving a gap in
// the font.
std::vector<OutlinedFont::Glyph> glyphsOf(const OutlinedFont& font,
                                          const std::vector<char32_t>& characters) {
    std::vector<OutlinedFont::Glyph> glyphs;
    for (char32_t code : characters) {
        glyphs.push_back(font.glyph(code));
    }
    return glyphs;
}

// Clear pixels at the page edges and between glyphs: the margin, or both glyphs' padding.
AtlasPacker::Result packGlyphs(const std::vector<OutlinedFont::Glyph>& glyphs,
                               const BMFontSource::Entry& entry) {
    std::vector<std::pair<int, int>> sizes;
    for (const OutlinedFont::Glyph& glyph : glyphs) {
        sizes.emplace_back(glyph.width, glyph.height);
    }
    // With a margin of 2, a padding of 1 gives 2 pixels and a padding of 3 gives 6.
    return AtlasPacker::pack(sizes, std::max(entry.margin, 2 * entry.padding));
}

std::vector<FntWriter::Kerning> kerningsOf(const OutlinedFont& font,
                                           const std::vector<OutlinedFont::Glyph>& glyphs) {
    std::vector<FntWriter::Kerning> kernings;
    for (const OutlinedFont::Glyph& first : glyphs) {
        // Order matters in kerning, so both A-V and V-A are tried, and each glyph with itself. The
        // 102 standard characters make 10404 lookups.
        for (const OutlinedFont::Glyph& second : glyphs) {
            const int amount = font.kerning(first, second);
            if (amount != 0) {
                kernings.push_back({first.code, second.code, amount});
            }
        }
    }
    return kernings;
}

void paintGlyph(const ShapePainter& painter, const OutlinedFont& font,
                const OutlinedFont::Glyph& glyph, const AtlasPacker::Place& place,
                const BMFontSource::Entry& entry) {
    // A blank such as the space has an advance but nothing to paint.
    if (glyph.width == 0 || glyph.height == 0) {
        return;
    }
    const ShapePath path = font.path(glyph, place.x, place.y);
    // A stroke is centred on the contour, so half of it falls inside: an outline of 3 is stroked 6
    // wide to show 3 outside. The fill comes second, over the inner half.
    if (entry.outlineWidth > 0) {
        painter.stroke(path, entry.outline, 2 * entry.outlineWidth);
    }
    painter.fill(path, entry.fill);
}

}  // namespace

BMFontBuilder::Output BMFontBuilder::build(const BMFontSource::Entry& entry, const Palette& palette,
                                           const std::string& pageFile) {
    try {
        return buildUnchecked(entry, palette, pageFile);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(entry.place + ": " + error.what());
    }
}

BMFontBuilder::Output BMFontBuilder::buildUnchecked(const BMFontSource::Entry& entry,
                                                    const Palette& palette,
                                                    const std::string& pageFile) {
    const OutlinedFont font(entry.fontFile, entry.pixelSize, entry.outlineWidth);
    const std::vector<OutlinedFont::Glyph> glyphs = glyphsOf(font, entry.characters);
    const AtlasPacker::Result page = packGlyphs(glyphs, entry);

    Canvas canvas(page.pageWidth, page.pageHeight);
    const ShapePainter painter(canvas.context(), palette);
    FntWriter::Font description;
    description.face = font.faceName();
    description.size = entry.pixelSize;
    // Rounded up like the outline's share in base and lineHeight, so 2.5 is written as 3.
    description.outline = static_cast<int>(std::ceil(entry.outlineWidth));
    // The same formula as in packGlyphs; change both together, or the description states a gap the
    // page does not have.
    description.spacing = std::max(entry.margin, 2 * entry.padding);
    description.lineHeight = font.lineHeight();
    description.base = font.base();
    description.pageWidth = page.pageWidth;
    description.pageHeight = page.pageHeight;
    description.pageFile = pageFile;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const OutlinedFont::Glyph& glyph = glyphs[i];
        const AtlasPacker::Place& place = page.places[i];
        paintGlyph(painter, font, glyph, place, entry);
        // glyph.top counts from the baseline and is negative above it, while yoffset counts from
        // the top of the line. A base of 38 and a top of -31 give 7.
        description.chars.push_back({glyph.code, place.x, place.y, glyph.width, glyph.height,
                                     glyph.left, font.base() + glyph.top, glyph.advance});
    }
    description.kernings = kerningsOf(font, glyphs);
    return {FntWriter::write(description), canvas.pngBytes()};
}

}  // namespace content
