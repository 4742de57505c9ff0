/*
 * Builds a textured quad in two stages. A change of placement or region recomputes the corner
 * offsets in bone space, with scale, rotation and stripped whitespace already applied, so
 * computeWorldVertices needs only the bone's matrix. Texture coordinates depend on the region
 * alone, which is why setPlacement leaves them as they are. Offsets and texture coordinates must
 * keep the same corner order, or the picture would be twisted.
 */
#include "spine/RegionAttachment.h"

#include <cmath>
#include <numbers>

#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"
#include "spine/Bone.h"

namespace spine {

RegionAttachment::RegionAttachment(std::string name, std::string path)
    : Attachment(std::move(name)), _path(std::move(path)) {
    updateOffsets();
}

void RegionAttachment::setPlacement(const RegionPlacement& placement) {
    _placement = placement;
    updateOffsets();
}

// Only the pointer is kept, so the region must stay alive while it is set. The offsets are rebuilt
// too, because packed size and whitespace come from the region.
void RegionAttachment::setRegion(const AtlasRegion* region) {
    _region = region;
    updateOffsets();
    updateUVs();
}

void* RegionAttachment::getTexture() const {
    return _region && _region->page ? _region->page->texture : nullptr;
}

void RegionAttachment::updateOffsets() {
    const RegionPlacement& p = _placement;
    // Without a region the packed and original sizes both equal the placement's size, so the quad
    // fills its whole box.
    float packedWidth = _region ? static_cast<float>(_region->width) : p.width;
    float packedHeight = _region ? static_cast<float>(_region->height) : p.height;
    float originalWidth = _region ? _region->originalWidth : p.width;
    float originalHeight = _region ? _region->originalHeight : p.height;
    float offsetX = _region ? _region->offsetX : 0;
    float offsetY = _region ? _region->offsetY : 0;
    // The attachment's size stands for the original picture; stripped whitespace shrinks the
    // quad inside that box, and a negative original size flips it.
    float pixelX = originalWidth != 0 ? p.width / originalWidth * p.scaleX : 0;
    float pixelY = originalHeight != 0 ? p.height / originalHeight * p.scaleY : 0;
    // With width 100, original width 50 and scale 1, pixelX is 2; offset 5 and packed width 40
    // then give left -50 + 10 = -40 and right -40 + 80 = 40.
    float left = -p.width / 2 * p.scaleX + offsetX * pixelX;
    float bottom = -p.height / 2 * p.scaleY + offsetY * pixelY;
    float right = left + packedWidth * pixelX;
    float top = bottom + packedHeight * pixelY;

    float radians = p.rotation * std::numbers::pi_v<float> / 180;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < kVertexCount; ++i) {
        float cx = corners[i * 2];
        float cy = corners[i * 2 + 1];
        // The shift comes after the turn, so x and y are not rotated themselves.
        _offsets[i * 2] = cx * cosine - cy * sine + p.x;
        _offsets[i * 2 + 1] = cx * sine + cy * cosine + p.y;
    }
}

void RegionAttachment::updateUVs() {
    // Picture-space corners (s right, t down) in the quad's corner order.
    const float corners[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    for (int i = 0; i < kVertexCount; ++i) {
        if (_region) {
            _region->mapToPage(corners[i * 2], corners[i * 2 + 1], _uvs[i * 2], _uvs[i * 2 + 1]);
        } else {
            _uvs[i * 2] = corners[i * 2];
            _uvs[i * 2 + 1] = corners[i * 2 + 1];
        }
    }
}

// The last corner ends at offset + 3 * stride + 2, which is the size `out` needs; floats between
// the pairs are left untouched.
void RegionAttachment::computeWorldVertices(const Bone& bone, float* out, size_t offset,
                                            size_t stride) const {
    for (int i = 0; i < kVertexCount; ++i) {
        float lx = _offsets[i * 2];
        float ly = _offsets[i * 2 + 1];
        out[offset] = bone.getA() * lx + bone.getB() * ly + bone.getWorldX();
        out[offset + 1] = bone.getC() * lx + bone.getD() * ly + bone.getWorldY();
        offset += stride;
    }
}

}  // namespace spine
