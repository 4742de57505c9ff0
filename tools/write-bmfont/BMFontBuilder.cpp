#include "tools/write-bmfont/BMFontBuilder.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tools/contentkit/Canvas.h"
#include "tools/write-bmfont/FntWriter.h"
#include "tools/write-bmfont/OutlinedFont.h"
#include "tools/write-bmfont/PagePacker.h"

namespace content {

namespace {

std::vector<OutlinedFont::Glyph> glyphsOf(const OutlinedFont& font,
                                          const std::vector<char32_t>& characters) {
    std::vector<OutlinedFont::Glyph> glyphs;
    for (char32_t code : characters) {
        glyphs.push_back(font.glyph(code));
    }
    return glyphs;
}

std::vector<PagePacker::Box> boxesOf(const std::vector<OutlinedFont::Glyph>& glyphs) {
    std::vector<PagePacker::Box> boxes;
    for (const OutlinedFont::Glyph& glyph : glyphs) {
        boxes.push_back({glyph.width, glyph.height});
    }
    return boxes;
}

std::vector<FntWriter::Kerning> kerningsOf(const OutlinedFont& font,
                                           const std::vector<OutlinedFont::Glyph>& glyphs) {
    std::vector<FntWriter::Kerning> kernings;
    for (const OutlinedFont::Glyph& first : glyphs) {
        for (const OutlinedFont::Glyph& second : glyphs) {
            const int amount = font.kerning(first, second);
            if (amount != 0) {
                kernings.push_back({first.code, second.code, amount});
            }
        }
    }
    return kernings;
}

}  // namespace

BMFontBuilder::Output BMFontBuilder::build(const BMFontSource::Entry& entry,
                                           const std::string& pageFile) {
    try {
        return buildUnchecked(entry, pageFile);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(entry.place + ": " + error.what());
    }
}

BMFontBuilder::Output BMFontBuilder::buildUnchecked(const BMFontSource::Entry& entry,
                                                    const std::string& pageFile) {
    const OutlinedFont font(entry.fontFile, entry.pixelSize, entry.outlineWidth);
    const std::vector<OutlinedFont::Glyph> glyphs = glyphsOf(font, entry.characters);
    const PagePacker::Page page = PagePacker::pack(boxesOf(glyphs), entry.margin, entry.padding);

    Canvas canvas(page.width, page.height);
    FntWriter::Font description;
    description.face = font.faceName();
    description.size = entry.pixelSize;
    description.outline = static_cast<int>(std::ceil(entry.outlineWidth));
    description.spacing = 2 * entry.padding;
    description.lineHeight = font.lineHeight();
    description.base = font.base();
    description.pageWidth = page.width;
    description.pageHeight = page.height;
    description.pageFile = pageFile;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const OutlinedFont::Glyph& glyph = glyphs[i];
        const PagePacker::Place& place = page.places[i];
        font.paint(canvas.context(), glyph, place.x, place.y, entry.fill, entry.outline);
        description.chars.push_back({glyph.code, place.x, place.y, glyph.width, glyph.height,
                                     glyph.left, font.base() + glyph.top, glyph.advance});
    }
    description.kernings = kerningsOf(font, glyphs);
    return {FntWriter::write(description), canvas.pngBytes()};
}

}  // namespace content
