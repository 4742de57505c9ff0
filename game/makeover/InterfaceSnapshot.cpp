#include "game/makeover/InterfaceSnapshot.h"

#include "engine/2d/RenderTexture.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace {

// Below everything the layer holds.
constexpr int kPictureZOrder = -10000;

}  // namespace

InterfaceSnapshot::InterfaceSnapshot() = default;
InterfaceSnapshot::~InterfaceSnapshot() = default;

void InterfaceSnapshot::take(engine::Node* layer, engine::Node* live, const engine::Size& size) {
    if (isTaken()) release();
    if (layer == nullptr || live == nullptr) return;
    engine::Director* director = engine::Director::getInstance();
    if (!_picture || _picture->getContentSize().width != size.width ||
        _picture->getContentSize().height != size.height) {
        const float pixels =
            director->getOpenGLView() != nullptr ? director->getOpenGLView()->getScaleX() : 1.0f;
        _picture = engine::RenderTexture::create(size.width, size.height, pixels);
        if (!_picture) return;
    }
    const bool liveVisible = live->isVisible();
    live->setVisible(false);
    _picture->beginWithClear(0, 0, 0, 0);
    _picture->drawNode(layer);
    _picture->end();
    director->getRenderer()->render();
    live->setVisible(liveVisible);

    _layer = layer;
    // From the live node up to the layer, everything beside the path is in the picture.
    for (engine::Node* node = live; node != nullptr && node != layer; node = node->getParent()) {
        if (node->getParent() != nullptr) hideAllBut(node->getParent(), node);
    }
    _picture->setPosition(size.width / 2, size.height / 2);
    layer->addChild(_picture.get(), kPictureZOrder);
}

void InterfaceSnapshot::hideAllBut(engine::Node* parent, engine::Node* keep) {
    for (engine::Node* child : parent->getChildren()) {
        if (child == keep || !child->isVisible()) continue;
        child->setVisible(false);
        _hidden.emplace_back(child);
    }
}

void InterfaceSnapshot::release() {
    if (!isTaken()) return;
    for (const auto& node : _hidden) node->setVisible(true);
    _hidden.clear();
    if (_picture) _picture->removeFromParentAndCleanup(false);
    _layer = nullptr;
}
