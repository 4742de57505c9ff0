#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

namespace host {

// What the hosts show until the game's own scenes exist: one of each kind of visual node the
// engine offers, moving, in the game's pastel palette. Labels in the three font kinds,
// sprites, a nine-slice frame, a particle fountain, a filling progress bar, nested clipping
// and a render texture painted by a moving brush. Tapping a sprite makes it jump.
class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;
    ~DemoScene() override;

private:
    DemoScene() = default;
    void addBackground();
    void addLabels();
    void addSprites();
    void addFrameWithProgressBar();
    void addFountain();
    void addNestedClipping();
    void addPaintedCanvas();
    void listenForTaps();
    void paintStroke(float dt);

    engine::RenderTexture* _canvas = nullptr;
    // Drawn into the canvas only, never as part of the scene.
    engine::Sprite* _brush = nullptr;
    float _paintTime = 0.0f;
};

}  // namespace host
