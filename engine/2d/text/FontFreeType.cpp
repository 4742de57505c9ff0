/*
 * Opens a font from bytes in memory at one pixel size and answers questions about single
 * characters: advance, kerning and coverage. The other methods rely on init having succeeded, so
 * create hands out an object only after that. Advance and render requests first go through
 * faceFor, which picks this face or its fallback, and then to the chosen face's own method.
 * Loading a glyph overwrites the face's single glyph slot, even in const methods, so calls on one
 * face must not overlap.
 */
#include "engine/2d/text/FontFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "FontFreeType";
constexpr float kMaxPixelSize = 1024.0f;

// One library for the process; faces may outlive any single owner, so it is never freed.
FT_Library library() {
    // The lambda runs once, at the first call. A failed start is kept as null, so every later init
    // fails without trying again.
    static FT_Library instance = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            logError(kTag, "FreeType could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return instance;
}

// FreeType gives these distances in 26.6 fixed point, 64 units to a pixel: 96 becomes 1.5.
float fromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

GlyphCoverage copyBitmap(const FT_BitmapGlyph glyph) {
    const FT_Bitmap& bitmap = glyph->bitmap;
    GlyphCoverage coverage;
    coverage.left = glyph->left;
    coverage.top = glyph->top;
    coverage.width = static_cast<int>(bitmap.width);
    coverage.height = static_cast<int>(bitmap.rows);
    coverage.alpha.resize(static_cast<size_t>(coverage.width) * coverage.height);
    for (int row = 0; row < coverage.height; ++row) {
        // Rows may be padded, and a negative pitch means they run bottom-up in memory. With 3 rows
        // and a pitch of -8, row 0 is read from byte 16, so alpha comes out top-down and tightly
        // packed.
        const unsigned char* source =
            bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                              : bitmap.buffer + (coverage.height - 1 - row) * -bitmap.pitch;
        std::copy(source, source + coverage.width,
                  coverage.alpha.begin() + static_cast<long>(row) * coverage.width);
    }
    return coverage;
}

}  // namespace

std::shared_ptr<FontFreeType> FontFreeType::create(FileData fileData, float pixelSize,
                                                   const std::string& name) {
    std::shared_ptr<FontFreeType> font(new FontFreeType());
    font->_name = name;
    // init logs the name, so it is set first. On failure the destructor frees whatever init had
    // already opened.
    if (!font->init(std::move(fileData), pixelSize)) return nullptr;
    return font;
}

bool FontFreeType::init(FileData fileData, float pixelSize) {
    if (!library()) return false;
    // Written as a negated range so that NaN is refused too.
    if (!(pixelSize > 0.0f && pixelSize <= kMaxPixelSize)) {
        logError(kTag, "unusable font size %g for %s", pixelSize, _name.c_str());
        return false;
    }
    _data = std::move(fileData);
    if (!_data || _data->empty() ||
        FT_New_Memory_Face(library(), _data->data(), static_cast<FT_Long>(_data->size()), 0,
                           &_face) != 0) {
        logError(kTag, "FreeType cannot read the font %s", _name.c_str());
        _face = nullptr;
        return false;
    }
    FT_Select_Charmap(_face, FT_ENCODING_UNICODE);
    // At 72 dpi a point is a pixel, so 24 pixels go in as 24 * 64 = 1536.
    if (FT_Set_Char_Size(_face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f)), 72,
                         72) != 0) {
        logError(kTag, "the font %s has no size %g", _name.c_str(), pixelSize);
        return false;
    }
    FT_Stroker_New(library(), &_stroker);
    _pixelSize = pixelSize;
    const FT_Size_Metrics& metrics = _face->size->metrics;
    _ascender = fromFixed(metrics.ascender);
    _descender = std::fabs(fromFixed(metrics.descender));
    // Some fonts state a height smaller than their ascender plus descender; the larger value keeps
    // lines from overlapping.
    _lineHeight = std::max(fromFixed(metrics.height), _ascender + _descender);
    return true;
}

FontFreeType::~FontFreeType() {
    if (_stroker) FT_Stroker_Done(_stroker);
    if (_face) FT_Done_Face(_face);
}

unsigned FontFreeType::glyphIndex(char32_t code) const {
    return FT_Get_Char_Index(_face, static_cast<FT_ULong>(code));
}

bool FontFreeType::hasGlyph(char32_t code) const {
    return glyphIndex(code) != 0;
}

const FontFreeType& FontFreeType::faceFor(char32_t code) const {
    if (hasGlyph(code)) return *this;
    std::shared_ptr<FontFreeType> fallback = _fallback.lock();
    // The fallback outlives this call: its users hold it.
    return fallback && fallback->hasGlyph(code) ? *fallback : *this;
}

float FontFreeType::getAdvance(char32_t code) const {
    return faceFor(code).ownAdvance(code);
}

// Looks only at this face, so two faces that fall back on each other cannot loop. A glyph that
// fails to load is cached with advance 0.
float FontFreeType::ownAdvance(char32_t code) const {
    auto cached = _advances.find(code);
    if (cached != _advances.end()) return cached->second;
    float advance = 0.0f;
    if (FT_Load_Glyph(_face, glyphIndex(code), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        advance = fromFixed(_face->glyph->advance.x);
    }
    _advances.emplace(code, advance);
    return advance;
}

float FontFreeType::getKerning(char32_t left, char32_t right) const {
    // Pairs across two faces have no kerning.
    if (&faceFor(left) != this || &faceFor(right) != this) return 0.0f;
    if (!FT_HAS_KERNING(_face)) return 0.0f;
    FT_Vector delta{};
    if (FT_Get_Kerning(_face, glyphIndex(left), glyphIndex(right), FT_KERNING_DEFAULT, &delta) !=
        0) {
        return 0.0f;
    }
    return fromFixed(delta.x);
}

GlyphCoverage FontFreeType::renderGlyph(char32_t code, float outlineSize) const {
    return faceFor(code).ownGlyph(code, outlineSize);
}

GlyphCoverage FontFreeType::ownGlyph(char32_t code, float outlineSize) const {
    if (FT_Load_Glyph(_face, glyphIndex(code), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return {};
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(_face->glyph, &glyph) != 0) return {};
    if (outlineSize > 0.0f && _stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The radius is in the outline's 26.6 units: 2 pixels become 128.
        FT_Stroker_Set(_stroker, static_cast<FT_Fixed>(std::lround(outlineSize * 64.0f)),
                       FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Replaces the glyph with its outer border, which covers the original shape as well as the
        // added rim.
        FT_Glyph_StrokeBorder(&glyph, _stroker, false, true);
    }
    GlyphCoverage coverage;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        coverage = copyBitmap(reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    FT_Done_Glyph(glyph);
    return coverage;
}

}  // namespace engine
