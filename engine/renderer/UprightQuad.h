#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/PixelBox.h"
#include "engine/renderer/Vertex.h"

namespace engine {

// One quad (corners tl bl tr br) lying upright on the framebuffer under an orthographic
// projection, each texture coordinate following one screen axis: which of its pixels read
// which texels is then a matter of two linear maps.
class UprightQuad {
public:
    // World to framebuffer pixels.
    struct PixelMapping {
        Mat4 projection;
        Vec2 viewportOrigin;
        Vec2 viewportSize;
        Vec2 toPixels(const Vec3& world) const;
        bool isOrthographic() const;
    };

    // False when the corners are not such a quad.
    static bool from(const V3F_C4B_T2F* corners, const PixelMapping& mapping, UprightQuad& out);
    // The pixels drawn by the quad index pattern over four corners in any order that make an
    // upright rectangle with corners 0 and 3 opposite (its texture coordinates aside); empty
    // when they do not.
    static PixelBox innerPixelsOfRectangle(const V3F_C4B_T2F* corners, const PixelMapping& mapping);

    // The pixels whose colour, under linear filtering, comes only from texels inside
    // `texels` (of a texture of the given size, rows as stored); only pixels it draws.
    PixelBox pixelsReadingOnly(const Rect& texels, float texelsWide, float texelsHigh) const;
    // Every pixel that may read a texel inside `texels`: those outside read none.
    PixelBox pixelsReadingAny(const Rect& texels, float texelsWide, float texelsHigh) const;
    // The pixels it draws, and a little in from its sides: all of them drawn.
    PixelBox innerPixels() const;

private:
    // The pixel span [from, to] over which the texture coordinate along one axis runs
    // between `low` and `high` texels.
    struct Axis {
        float texel0, texel1;  // at the quad's two sides
        float pixel0, pixel1;
        void span(float low, float high, float& from, float& to) const;
    };
    Axis acrossAxis(float texelsWide) const;
    Axis downAxis(float texelsHigh) const;

    V3F_C4B_T2F _corners[4];
    Vec2 _pixels[4];
};

}  // namespace engine
