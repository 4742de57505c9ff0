#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace engine {

// Coverage (0..255) of one rendered glyph. `left` and `top` place the bitmap against the
// pen position on the baseline; `top` counts upwards.
struct GlyphCoverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

// A TrueType/OpenType face at one pixel size, read by FreeType from the file's bytes.
// Characters the face lacks use its fallback glyph (usually an empty box).
class FontFreeType {
public:
    using FileData = std::shared_ptr<const std::vector<uint8_t>>;

    // Nothing (and a log line) when FreeType cannot read the data or the size is unusable.
    // Faces of one file at several sizes share its bytes.
    static std::shared_ptr<FontFreeType> create(FileData fileData, float pixelSize,
                                                const std::string& name);
    ~FontFreeType();
    FontFreeType(const FontFreeType&) = delete;
    FontFreeType& operator=(const FontFreeType&) = delete;

    float getPixelSize() const { return _pixelSize; }
    // Above the baseline.
    float getAscender() const { return _ascender; }
    // Below the baseline, as a positive distance.
    float getDescender() const { return _descender; }
    float getLineHeight() const { return _lineHeight; }
    const std::string& getName() const { return _name; }

    bool hasGlyph(char32_t code) const;
    // A face asked for characters this one lacks (same pixel size, same baseline). Held
    // weakly so faces that fall back on each other cannot keep each other alive; users of
    // this face keep the fallback too.
    void setFallback(const std::shared_ptr<FontFreeType>& fallback) { _fallback = fallback; }
    std::shared_ptr<FontFreeType> getFallback() const { return _fallback.lock(); }
    float getAdvance(char32_t code) const;
    float getKerning(char32_t left, char32_t right) const;
    // The glyph's coverage; with `outlineSize` > 0, of the glyph grown by that many pixels.
    GlyphCoverage renderGlyph(char32_t code, float outlineSize) const;

private:
    FontFreeType() = default;
    bool init(FileData fileData, float pixelSize);
    unsigned glyphIndex(char32_t code) const;
    // This face, or the fallback when only it has the character.
    const FontFreeType& faceFor(char32_t code) const;
    float ownAdvance(char32_t code) const;
    GlyphCoverage ownGlyph(char32_t code, float outlineSize) const;

    FileData _data;  // FreeType reads from it for the face's lifetime
    FT_FaceRec_* _face = nullptr;
    FT_StrokerRec_* _stroker = nullptr;
    std::string _name;
    float _pixelSize = 0.0f;
    float _ascender = 0.0f;
    float _descender = 0.0f;
    float _lineHeight = 0.0f;
    mutable std::unordered_map<char32_t, float> _advances;
    std::weak_ptr<FontFreeType> _fallback;
};

}  // namespace engine
