/*
 * Stacks a chosen number of window-sized render textures over a gradient, each painted once with a
 * few turned boxes on a clear ground. paintEveryFrame then starts a small dab that update moves
 * and draws into the uppermost layer. _topLayer links the two halves: addLayer sets it, so
 * paintEveryFrame does nothing until init has made a layer.
 */
#include "hosts/common/LayerCompositeScene.h"

#include <cmath>
#include <string>

#include "engine/2d/LayerGradient.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "hosts/common/DemoPictures.h"

namespace host {

namespace {

const engine::Color3B kLayerColours[] = {
    {0xff, 0xd9, 0xc2}, {0xff, 0x9e, 0xc7}, {0xc9, 0xa7, 0xff}, {0x9e, 0xe6, 0xc9},
    {0x9f, 0xd6, 0xff}, {0xff, 0xd1, 0x66}, {0xe8, 0x4a, 0x8a}, {0x5b, 0x3a, 0x55},
};
constexpr int kColourCount = sizeof(kLayerColours) / sizeof(kLayerColours[0]);
constexpr int kShapesPerLayer = 6;

}  // namespace

LayerCompositeScene* LayerCompositeScene::create(int layers) {
    return engine::initAndAutorelease(new LayerCompositeScene(), layers);
}

bool LayerCompositeScene::init(int layers) {
    if (!engine::Scene::init()) return false;
    setName("layerComposite");
    auto* background = engine::LayerGradient::create(engine::Color4B(0xff, 0xf4, 0xe0, 0xff),
                                                     engine::Color4B(0xff, 0x9e, 0xc7, 0xff));
    background->setName("background");
    addChild(background, -1);
    // With a count of 0 or less the scene is just the background and _topLayer stays null.
    for (int i = 0; i < layers; ++i) addLayer(i);
    return true;
}

void LayerCompositeScene::addLayer(int index) {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* layer =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    // A layer that cannot be made is left out, and _topLayer keeps pointing at the last one that
    // was.
    if (!layer) return;
    layer->setName("layer" + std::to_string(index));
    layer->setPosition(size.width / 2, size.height / 2);
    const engine::Color3B& colour = kLayerColours[index % kColourCount];
    // The sides run 96, 136, 176, 216 and then start over, while the colours repeat after eight
    // layers.
    const int side = 96 + 40 * (index % 4);
    engine::Sprite* shape = engine::Sprite::createWithTexture(DemoPictures::roundedBox(
        "composite/shape-" + std::to_string(index), side, side, side / 3.0f, colour, 4.0f));
    // Queued: painted by the next render, before the frame's autoreleased shape goes.
    layer->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    for (int s = 0; s < kShapesPerLayer; ++s) {
        // One sprite is moved and drawn six times. Steps of 3 taken modulo 8 do not meet within
        // six shapes, so each gets its own row: layer 0 uses rows 0, 3, 6, 1, 4 and 7.
        shape->setPosition(size.width * (0.15f + 0.14f * s),
                           size.height * (0.2f + 0.09f * ((s * 3 + index) % 8)));
        shape->setRotation(15.0f * (s + index));
        layer->drawNode(shape);
    }
    layer->end();
    addChild(layer, index);
    _topLayer = layer;
}

void LayerCompositeScene::paintEveryFrame() {
    // A second call changes nothing, as the dab already exists.
    if (_topLayer == nullptr || _dab != nullptr) return;
    _dab = engine::Sprite::createWithTexture(
        DemoPictures::roundedBox("composite/dab", 24, 24, 12.0f, kLayerColours[0], 4.0f));
    scheduleUpdate();
}

void LayerCompositeScene::update(float delta) {
    engine::Scene::update(delta);
    if (_dab == nullptr) return;
    _time += delta;
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    _dab->setPosition(size.width * (0.5f + 0.3f * std::sin(_time)),
                      size.height * (0.5f + 0.3f * std::cos(1.3f * _time)));
    // Begins without clearing, so the boxes and the earlier dabs stay in the layer.
    _topLayer->begin();
    _topLayer->drawNode(_dab.get());
    _topLayer->end();
}

}  // namespace host
