#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spine/Color.h"
#include "spine/VertexAttachment.h"

namespace spine {

struct AtlasRegion;

// A textured triangle mesh. A linked mesh shares the geometry of a parent mesh (copied when
// linked) and has its own picture.
class MeshAttachment : public VertexAttachment {
public:
    MeshAttachment(std::string name, std::string path);
    AttachmentType getType() const override { return AttachmentType::Mesh; }

    const std::string& getPath() const { return _path; }
    // Picture-space coordinates (s right, t down), one pair per vertex.
    const std::vector<float>& getRegionUVs() const { return _regionUVs; }
    void setRegionUVs(std::vector<float> uvs);
    // Page-space coordinates derived from the region UVs.
    const std::vector<float>& getUVs() const { return _uvs; }
    const std::vector<uint16_t>& getTriangles() const { return _triangles; }
    void setTriangles(std::vector<uint16_t> triangles) { _triangles = std::move(triangles); }
    // Floats of the vertices that form the hull (2 per hull vertex).
    int getHullLength() const { return _hullLength; }
    void setHullLength(int length) { _hullLength = length; }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    void setSize(float width, float height);
    const Color& getColor() const { return _color; }
    void setColor(const Color& color) { _color = color; }

    void setRegion(const AtlasRegion* region);
    const AtlasRegion* getRegion() const { return _region; }
    void* getTexture() const;

    const MeshAttachment* getParentMesh() const { return _parent; }
    // Takes over the parent's vertices, UVs, triangles and hull; with `inheritDeform` the
    // parent's deform keys drive this mesh too.
    void linkTo(const MeshAttachment& parent, bool inheritDeform);

private:
    void updateUVs();

    std::string _path;
    std::vector<float> _regionUVs;
    std::vector<float> _uvs;
    std::vector<uint16_t> _triangles;
    int _hullLength = 0;
    float _width = 0;
    float _height = 0;
    Color _color;
    const AtlasRegion* _region = nullptr;
    const MeshAttachment* _parent = nullptr;
};

}  // namespace spine
