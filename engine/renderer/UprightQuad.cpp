/*
 * Works out which whole pixels an axis-aligned textured quad covers, and which of them read a
 * given part of its texture. from() projects the corners and accepts only quads whose texture runs
 * straight along the screen axes; the other members rely on that, treating each direction as a
 * line between texels and pixels. Boxes include their first pixel and exclude their end. Rounding
 * goes the cautious way: inwards for pixels that must qualify, outwards for pixels that might.
 */
#include "engine/renderer/UprightQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The order in which from() expects its corners; 0 and 3 are opposite.
enum Corner { kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3 };
// Keeps the boxes clear of rounding in the rasterizer's interpolation.
constexpr float kPixelMargin = 1.0f / 64.0f;
// In pixels, as it is compared with projected corners.
constexpr float kUprightTolerance = 1e-3f;

// The pixels whose centres lie in [low, high].
void centresWithin(float low, float high, int& first, int& end) {
    // Pixel i has its centre at i + 0.5. For [2, 5] this gives first 2 and end 5, so pixels 2, 3
    // and 4; for [2.6, 3.4] both are 3, so none.
    first = static_cast<int>(std::ceil(low - 0.5f));
    end = static_cast<int>(std::floor(high - 0.5f)) + 1;
}

// Turns crossed or touching ends into the one default box, so callers meet a single form of empty.
PixelBox boxOf(int x0, int x1, int y0, int y1) {
    PixelBox box{x0, y0, x1, y1};
    return box.empty() ? PixelBox{} : box;
}

}  // namespace

Vec2 UprightQuad::PixelMapping::toPixels(const Vec3& world) const {
    const Vec3 ndc = projection.transformPoint(world);
    // Moves -1..1 onto the viewport: 0 lands on pixel 400 when the origin is 0 and the width 800.
    return {viewportOrigin.x + (ndc.x + 1.0f) * 0.5f * viewportSize.x,
            viewportOrigin.y + (ndc.y + 1.0f) * 0.5f * viewportSize.y};
}

bool UprightQuad::PixelMapping::isOrthographic() const {
    const auto& m = projection.m;
    // In column-major order these entries produce w. With 0, 0, 0, 1 it is 1 for every point, so
    // texture coordinates run linearly across the screen.
    return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f;
}

bool UprightQuad::from(const V3F_C4B_T2F* corners, const PixelMapping& mapping, UprightQuad& out) {
    const V3F_C4B_T2F& tl = corners[kTopLeft];
    // u may change only from left to right and v only from top to bottom; a picture stored turned
    // by a quarter fails here.
    if (tl.texCoords.v != corners[kTopRight].texCoords.v ||
        tl.texCoords.u != corners[kBottomLeft].texCoords.u ||
        corners[kBottomRight].texCoords.u != corners[kTopRight].texCoords.u ||
        corners[kBottomRight].texCoords.v != corners[kBottomLeft].texCoords.v) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // Written before the position test, so `out` means something only when the result is true.
        out._corners[i] = corners[i];
        out._pixels[i] = mapping.toPixels(corners[i].vertices);
    }
    const Vec2* p = out._pixels;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kUprightTolerance; };
    // The last two tests refuse quads without width or height. Mirrored quads pass, since left may
    // lie to the right of right.
    return same(p[kTopLeft].y, p[kTopRight].y) && same(p[kBottomLeft].y, p[kBottomRight].y) &&
           same(p[kTopLeft].x, p[kBottomLeft].x) && same(p[kTopRight].x, p[kBottomRight].x) &&
           !same(p[kTopLeft].x, p[kTopRight].x) && !same(p[kTopLeft].y, p[kBottomLeft].y);
}

// Needs positions only, so it also takes rectangles turned by quarter turns, which from() may
// refuse.
PixelBox UprightQuad::innerPixelsOfRectangle(const V3F_C4B_T2F* corners,
                                             const PixelMapping& mapping) {
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = mapping.toPixels(corners[i].vertices);
    auto same = [](float a, float b) { return std::fabs(a - b) <= kUprightTolerance; };
    // Corners 1 and 2 are the other two of the rectangle spanned by 0 and 3.
    const bool oneSharesX = same(p[1].x, p[0].x) && same(p[1].y, p[3].y) && same(p[2].x, p[3].x) &&
                            same(p[2].y, p[0].y);
    // With corner 0 at (0, 0) and 3 at (10, 10), corner 1 is at (0, 10) in the first case and at
    // (10, 0) in this one.
    const bool oneSharesY = same(p[1].y, p[0].y) && same(p[1].x, p[3].x) && same(p[2].y, p[3].y) &&
                            same(p[2].x, p[0].x);
    if (same(p[0].x, p[3].x) || same(p[0].y, p[3].y) || !(oneSharesX || oneSharesY)) return {};
    int x0, x1, y0, y1;
    // The margin drops pixels whose centre lies right on an edge: a left edge at 2.5 becomes
    // 2.515625, and the first pixel is 3 instead of 2.
    centresWithin(std::min(p[0].x, p[3].x) + kPixelMargin, std::max(p[0].x, p[3].x) - kPixelMargin,
                  x0, x1);
    centresWithin(std::min(p[0].y, p[3].y) + kPixelMargin, std::max(p[0].y, p[3].y) - kPixelMargin,
                  y0, y1);
    return boxOf(x0, x1, y0, y1);
}

void UprightQuad::Axis::span(float low, float high, float& from, float& to) const {
    // Needs texel0 and texel1 to differ. With texels 16 to 48 on pixels 100 to 164, texel 20 lands
    // on 100 + 4 / 32 * 64 = 108.
    const float a = pixel0 + (low - texel0) / (texel1 - texel0) * (pixel1 - pixel0);
    const float b = pixel0 + (high - texel0) / (texel1 - texel0) * (pixel1 - pixel0);
    // Sorted because a mirrored picture runs against the pixels.
    from = std::min(a, b);
    to = std::max(a, b);
}

UprightQuad::Axis UprightQuad::acrossAxis(float texelsWide) const {
    // The top corners speak for the bottom ones, which from() found to match.
    return {_corners[kTopLeft].texCoords.u * texelsWide,
            _corners[kTopRight].texCoords.u * texelsWide, _pixels[kTopLeft].x,
            _pixels[kTopRight].x};
}

UprightQuad::Axis UprightQuad::downAxis(float texelsHigh) const {
    return {_corners[kTopLeft].texCoords.v * texelsHigh,
            _corners[kBottomLeft].texCoords.v * texelsHigh, _pixels[kTopLeft].y,
            _pixels[kBottomLeft].y};
}

PixelBox UprightQuad::innerPixels() const {
    int x0, x1, y0, y1;
    centresWithin(std::min(_pixels[kTopLeft].x, _pixels[kTopRight].x) + kPixelMargin,
                  std::max(_pixels[kTopLeft].x, _pixels[kTopRight].x) - kPixelMargin, x0, x1);
    centresWithin(std::min(_pixels[kTopLeft].y, _pixels[kBottomLeft].y) + kPixelMargin,
                  std::max(_pixels[kTopLeft].y, _pixels[kBottomLeft].y) - kPixelMargin, y0, y1);
    return boxOf(x0, x1, y0, y1);
}

PixelBox UprightQuad::pixelsReadingOnly(const Rect& texels, float texelsWide,
                                        float texelsHigh) const {
    const Axis across = acrossAxis(texelsWide);
    const Axis down = downAxis(texelsHigh);
    if (across.texel0 == across.texel1 || down.texel0 == down.texel1) return {};
    // Linear filtering reads the texels either side of a sample: from half a texel in,
    // every read stays inside.
    float x0, x1, y0, y1;
    // For texels 4 to 12 drawn 1:1 from pixel 0, samples may lie from 4.5 to 11.5; the margin then
    // leaves pixels 5 to 10.
    across.span(texels.getMinX() + 0.5f, texels.getMaxX() - 0.5f, x0, x1);
    down.span(texels.getMinY() + 0.5f, texels.getMaxY() - 0.5f, y0, y1);
    int px0, px1, py0, py1;
    centresWithin(x0 + kPixelMargin, x1 - kPixelMargin, px0, px1);
    centresWithin(y0 + kPixelMargin, y1 - kPixelMargin, py0, py1);
    // The line goes on past the quad's edges, so texels the quad does not show would otherwise add
    // pixels outside it.
    return boxOf(px0, px1, py0, py1).intersection(innerPixels());
}

PixelBox UprightQuad::pixelsReadingAny(const Rect& texels, float texelsWide,
                                       float texelsHigh) const {
    const Axis across = acrossAxis(texelsWide);
    const Axis down = downAxis(texelsHigh);
    if (across.texel0 == across.texel1 || down.texel0 == down.texel1) return {};
    // A sample reads texels up to one texel away; a side on the texture's border stays
    // open, as clamping repeats its texels beyond it.
    auto low = [](float edge) { return edge <= 0.0f ? -1e9f : edge - 1.0f; };
    auto high = [](float edge, float size) { return edge >= size ? 1e9f : edge + 1.0f; };
    // Cut to the range the quad shows, so the huge open ends never reach span(). Texels 10 to 20
    // of 64 become 9 to 21 when the whole texture is shown; a side at 0 opens up to the quad's own
    // edge.
    const float u0 = std::max(low(texels.getMinX()), std::min(across.texel0, across.texel1));
    const float u1 =
        std::min(high(texels.getMaxX(), texelsWide), std::max(across.texel0, across.texel1));
    const float v0 = std::max(low(texels.getMinY()), std::min(down.texel0, down.texel1));
    const float v1 =
        std::min(high(texels.getMaxY(), texelsHigh), std::max(down.texel0, down.texel1));
    // The quad shows a part of the texture that these texels do not reach.
    if (u0 > u1 || v0 > v1) return {};
    float x0, x1, y0, y1;
    across.span(u0, u1, x0, x1);
    down.span(v0, v1, y0, y1);
    // Takes every pixel touched, not just centres: 9 to 21 at 1:1 gives pixels 8 to 21. The box
    // may reach a pixel past the quad, as it is not cut to innerPixels().
    return boxOf(static_cast<int>(std::floor(x0 - kPixelMargin)),
                 static_cast<int>(std::ceil(x1 + kPixelMargin)),
                 static_cast<int>(std::floor(y0 - kPixelMargin)),
                 static_cast<int>(std::ceil(y1 + kPixelMargin)));
}

}  // namespace engine
