#pragma once

#include "engine/scene/Scene.h"

namespace host {

// Full-screen render-texture layers stacked over an opaque background, as a dressed-up face
// is drawn: each layer is painted once with a few soft shapes (transparent elsewhere) and
// shown at one texel per pixel every frame. Used to measure and check compositing.
class LayerCompositeScene : public engine::Scene {
public:
    static LayerCompositeScene* create(int layers);
    using engine::Scene::init;
    bool init(int layers);

private:
    LayerCompositeScene() = default;
    void addLayer(int index);
};

}  // namespace host
