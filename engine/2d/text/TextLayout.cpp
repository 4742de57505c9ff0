/*
 * Turns a run of glyph advances into positioned lines in two passes. The first walks the glyphs in
 * order, adding placements to the open line and closing it at a newline or when the next visible
 * glyph would pass the maximum width. The open line is whatever lies in _placements from
 * _lineBegin on, with _penX as its right end. Alignment runs second, since the widest line and the
 * text height are known only then.
 */
#include "engine/2d/text/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// Absorbs float rounding, so text in a box exactly as wide as its summed advances does not wrap.
constexpr float kWidthTolerance = 0.01f;

bool isSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == 0x3000;
}

// Ideographs and kana: a line may break before or after any of them.
bool isIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF) ||
           (code >= 0x20000 && code <= 0x3FFFF);
}

float alignmentFraction(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::CENTER:
            return 0.5f;
        case TextHAlignment::RIGHT:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float alignmentFraction(TextVAlignment alignment) {
    switch (alignment) {
        case TextVAlignment::CENTER:
            return 0.5f;
        case TextVAlignment::BOTTOM:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

TextLayout TextLayout::compute(const std::vector<Glyph>& glyphs, const Settings& settings) {
    TextLayout layout;
    layout._lineHeight = settings.lineHeight;
    layout.place(glyphs, settings);
    layout.align(settings);
    return layout;
}

void TextLayout::place(const std::vector<Glyph>& glyphs, const Settings& settings) {
    long lastBreak = -1;  // placement after which the current line may break
    bool wrapped = false;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        if (glyph.code == U'\n') {
            closeLine(glyphs);
            wrapped = false;
            continue;
        }
        // Spaces that a wrap pushed to the start of a line would only indent it.
        if (isLineEmpty() && wrapped && isSpace(glyph.code)) continue;
        bool overflows = settings.maxWidth > 0.0f && !isLineEmpty() && !isSpace(glyph.code) &&
                         penFor(glyph) + glyph.advance > settings.maxWidth + kWidthTolerance;
        if (overflows) {
            // With no break opportunity on this line the word itself is split here. Otherwise the
            // part after the last opportunity moves down: for "ab cd" overflowing at d, lastBreak
            // is 2, keep is 3, and c moves to the next line ahead of d.
            bool breakHere = settings.breakWithoutSpace || isIdeographic(glyph.code) ||
                             lastBreak < static_cast<long>(_lineBegin);
            size_t keep = breakHere ? _placements.size() : static_cast<size_t>(lastBreak + 1);
            wrapAfter(glyphs, keep);
            wrapped = true;
        }
        append(glyphs, i);
        if (isSpace(glyph.code) || isIdeographic(glyph.code)) {
            lastBreak = static_cast<long>(_placements.size()) - 1;
        }
    }
    // Closes the last line even when it is empty, so "a\n" has two lines while empty input has
    // none.
    if (!glyphs.empty()) closeLine(glyphs);
}

float TextLayout::penFor(const Glyph& glyph) const {
    return _penX + (isLineEmpty() ? 0.0f : glyph.kerning);
}

void TextLayout::append(const std::vector<Glyph>& glyphs, size_t index) {
    float x = penFor(glyphs[index]);
    _placements.push_back({index, x, _lineIndex});
    _penX = x + glyphs[index].advance;
}

// Ends the current line after its first `keep` placements; the rest start the next line.
void TextLayout::wrapAfter(const std::vector<Glyph>& glyphs, size_t keep) {
    // Copied out before the resize drops them. Appending them again restarts x at zero, and the
    // first one loses its kerning.
    std::vector<Placement> moved(_placements.begin() + static_cast<long>(keep), _placements.end());
    _placements.resize(keep);
    closeLine(glyphs);
    for (const Placement& placement : moved) append(glyphs, placement.index);
}

void TextLayout::closeLine(const std::vector<Glyph>& glyphs) {
    Line line{_lineBegin, _placements.size(), 0.0f};
    for (size_t p = line.begin; p < line.end; ++p) {
        const Glyph& glyph = glyphs[_placements[p].index];
        // Trailing spaces keep their placements but add no width, so they do not shift centred or
        // right-aligned text.
        if (!isSpace(glyph.code)) line.width = _placements[p].x + glyph.advance;
    }
    _lines.push_back(line);
    _lineBegin = _placements.size();
    _penX = 0.0f;
    _lineIndex = static_cast<int>(_lines.size());
}

void TextLayout::align(const Settings& settings) {
    float widest = 0.0f;
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    float boxWidth = settings.maxWidth > 0.0f ? settings.maxWidth : widest;
    float textHeight = static_cast<float>(_lines.size()) * settings.lineHeight;
    float boxHeight = settings.boxHeight > 0.0f ? settings.boxHeight : textHeight;
    _size = Size(boxWidth, boxHeight);
    _firstLineTop = (boxHeight - textHeight) * alignmentFraction(settings.vAlignment);
    float fraction = alignmentFraction(settings.hAlignment);
    for (const Line& line : _lines) {
        float offset = (boxWidth - line.width) * fraction;
        for (size_t p = line.begin; p < line.end; ++p) _placements[p].x += offset;
    }
}

}  // namespace engine
