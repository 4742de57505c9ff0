#pragma once

#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/RefPtr.h"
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

    // A dab of colour painted into the top layer every frame, as a brush stroke paints a
    // face: the composite then changes every frame.
    void paintEveryFrame();
    void update(float delta) override;

private:
    LayerCompositeScene() = default;
    void addLayer(int index);

    engine::RenderTexture* _topLayer = nullptr;
    engine::RefPtr<engine::Sprite> _dab;
    float _time = 0.0f;
};

}  // namespace host
