/*
 * Keeps two sets of texture coordinates in step: changing either the picture-space set or the
 * atlas region recomputes the page-space set, so the two may be set in any order.
 */
#include "spine/MeshAttachment.h"

#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"

namespace spine {

MeshAttachment::MeshAttachment(std::string name, std::string path)
    : VertexAttachment(std::move(name)), _path(std::move(path)) {}

void MeshAttachment::setRegionUVs(std::vector<float> uvs) {
    _regionUVs = std::move(uvs);
    updateUVs();
}

void MeshAttachment::setSize(float width, float height) {
    _width = width;
    _height = height;
}

void MeshAttachment::setRegion(const AtlasRegion* region) {
    _region = region;
    updateUVs();
}

void* MeshAttachment::getTexture() const {
    return _region && _region->page ? _region->page->texture : nullptr;
}

void MeshAttachment::linkTo(const MeshAttachment& parent, bool inheritDeform) {
    _parent = &parent;
    // Copies the parent's geometry as it stands now, so the parent must be filled in first; later
    // changes to its triangles or UVs do not arrive here.
    copyVerticesFrom(parent);
    _triangles = parent._triangles;
    _hullLength = parent._hullLength;
    setDeformSource(inheritDeform ? parent.getDeformSource() : nullptr);
    // The setter maps the parent's coordinates with this mesh's own region.
    setRegionUVs(parent._regionUVs);
}

void MeshAttachment::updateUVs() {
    _uvs.resize(_regionUVs.size());
    for (size_t i = 0; i + 1 < _regionUVs.size(); i += 2) {
        if (_region) {
            _region->mapToPage(_regionUVs[i], _regionUVs[i + 1], _uvs[i], _uvs[i + 1]);
        } else {
            _uvs[i] = _regionUVs[i];
            _uvs[i + 1] = _regionUVs[i + 1];
        }
    }
}

}  // namespace spine
