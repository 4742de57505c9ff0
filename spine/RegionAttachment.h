#pragma once

#include <array>
#include <string>

#include "spine/Attachment.h"
#include "spine/Color.h"

namespace spine {

class Bone;
struct AtlasRegion;

// Where a region's picture sits in its bone's space.
struct RegionPlacement {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float width = 32;
    float height = 32;
};

// A textured quad. Corners are kept in the order bottom-left, top-left, top-right,
// bottom-right, both for the bone-space offsets and the texture coordinates.
class RegionAttachment : public Attachment {
public:
    static constexpr int kVertexCount = 4;

    RegionAttachment(std::string name, std::string path);
    AttachmentType getType() const override { return AttachmentType::Region; }

    const std::string& getPath() const { return _path; }
    const RegionPlacement& getPlacement() const { return _placement; }
    void setPlacement(const RegionPlacement& placement);
    // Null draws the quad with the whole texture and no stripped whitespace.
    void setRegion(const AtlasRegion* region);
    const AtlasRegion* getRegion() const { return _region; }
    // The page texture, or null.
    void* getTexture() const;
    const Color& getColor() const { return _color; }
    void setColor(const Color& color) { _color = color; }

    // Writes 4 (x, y) pairs, `stride` floats apart, starting at out[offset].
    void computeWorldVertices(const Bone& bone, float* out, size_t offset, size_t stride) const;
    const std::array<float, 8>& getUVs() const { return _uvs; }
    const std::array<float, 8>& getOffsets() const { return _offsets; }

private:
    void updateOffsets();
    void updateUVs();

    std::string _path;
    RegionPlacement _placement;
    const AtlasRegion* _region = nullptr;
    Color _color;
    std::array<float, 8> _offsets{};
    std::array<float, 8> _uvs{0, 1, 0, 0, 1, 0, 1, 1};
};

}  // namespace spine
