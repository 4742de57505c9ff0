/*
 * Replaces a still node tree with one rendered texture while chosen nodes inside it go on drawing
 * live. take() filters the live nodes, renders the layer without them, hides what lies beside
 * their paths up to the layer and puts the texture underneath. _layer marks a picture as taken and
 * _hidden lists what release() must show again, so a second take() first releases the earlier one.
 * The texture outlives release() and is used again while the size stays the same.
 */
#include "game/makeover/InterfaceSnapshot.h"

#include <algorithm>

#include "engine/2d/RenderTexture.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace {

// Below everything the layer holds.
constexpr int kPictureZOrder = -10000;

// A node counts as inside itself, which is why take() rules out the layer with a separate test.
bool isInside(const engine::Node* node, const engine::Node* layer) {
    for (; node != nullptr; node = node->getParent()) {
        if (node == layer) return true;
    }
    return false;
}

// The live nodes and every node between them and the layer.
std::vector<engine::Node*> pathsUpTo(const engine::Node* layer,
                                     const std::vector<engine::Node*>& live) {
    // An ancestor shared by two live nodes is listed twice, which does no harm because the list is
    // just searched.
    std::vector<engine::Node*> paths;
    for (engine::Node* node : live) {
        for (; node != nullptr && node != layer; node = node->getParent()) paths.push_back(node);
    }
    return paths;
}

bool contains(const std::vector<engine::Node*>& nodes, const engine::Node* node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

InterfaceSnapshot::InterfaceSnapshot() = default;
InterfaceSnapshot::~InterfaceSnapshot() = default;

void InterfaceSnapshot::take(engine::Node* layer, engine::Node* live, const engine::Size& size) {
    if (live == nullptr) {
        if (isTaken()) release();
        return;
    }
    take(layer, std::vector<engine::Node*>{live}, size);
}

void InterfaceSnapshot::take(engine::Node* layer, const std::vector<engine::Node*>& live,
                             const engine::Size& size) {
    // Releasing first shows the hidden nodes again; otherwise they would be missing from the new
    // picture.
    if (isTaken()) release();
    if (layer == nullptr) return;
    std::vector<engine::Node*> inside;
    for (engine::Node* node : live) {
        if (node != nullptr && node != layer && isInside(node, layer)) inside.push_back(node);
    }
    // _layer is still null here, so a failed drawing leaves isTaken() false and nothing hidden.
    if (inside.empty() || !drawPicture(layer, inside, size)) return;
    _layer = layer;
    // This must come before addChild(): the picture is a visible child beside the paths and would
    // be hidden too.
    hideBesidePaths(layer, inside);
    _picture->setPosition(size.width / 2, size.height / 2);
    layer->addChild(_picture.get(), kPictureZOrder);
}

bool InterfaceSnapshot::drawPicture(engine::Node* layer, const std::vector<engine::Node*>& live,
                                    const engine::Size& size) {
    engine::Director* director = engine::Director::getInstance();
    if (!_picture || _picture->getContentSize().width != size.width ||
        _picture->getContentSize().height != size.height) {
        const float pixels =
            director->getOpenGLView() != nullptr ? director->getOpenGLView()->getScaleX() : 1.0f;
        _picture = engine::RenderTexture::create(size.width, size.height, pixels);
        if (!_picture) return false;
    }
    std::vector<bool> wasVisible;
    // The old flags are kept so that a live node that was already hidden does not appear
    // afterwards.
    for (engine::Node* node : live) {
        wasVisible.push_back(node->isVisible());
        node->setVisible(false);
    }
    _picture->beginWithClear(0, 0, 0, 0);
    _picture->drawNode(layer);
    _picture->end();
    // Rendering has to happen while the live nodes are still hidden and before take() hides the
    // rest.
    director->getRenderer()->render();
    // The texture's whole pixels at the unrounded scale would stretch the picture a little
    // past `size`; at `size` exactly its texels land on the screen's pixels one to one.
    const engine::Size shown = _picture->getSprite()->getContentSize();
    if (shown.width > 0.0f && shown.height > 0.0f) {
        _picture->getSprite()->setScale(size.width / shown.width, size.height / shown.height);
    }
    for (size_t i = 0; i < live.size(); ++i) live[i]->setVisible(wasVisible[i]);
    return true;
}

// From each live node up to the layer, everything beside the paths is in the picture.
void InterfaceSnapshot::hideBesidePaths(engine::Node* layer,
                                        const std::vector<engine::Node*>& live) {
    // With a live tool on a page of the layer, the paths hold the tool and the page, and the
    // parents are the layer and the page. The tool's siblings and the page's siblings get hidden.
    const std::vector<engine::Node*> paths = pathsUpTo(layer, live);
    std::vector<engine::Node*> parents = {layer};
    for (engine::Node* node : paths) {
        // A live node keeps its whole subtree.
        if (!contains(live, node) && !contains(parents, node)) parents.push_back(node);
    }
    for (engine::Node* parent : parents) {
        for (engine::Node* child : parent->getChildren()) {
            // Nodes that were hidden before stay out of _hidden, so release() does not show them
            // by mistake.
            if (contains(paths, child) || !child->isVisible()) continue;
            child->setVisible(false);
            _hidden.emplace_back(child);
        }
    }
}

void InterfaceSnapshot::release() {
    if (!isTaken()) return;
    for (const auto& node : _hidden) node->setVisible(true);
    _hidden.clear();
    if (_picture) _picture->removeFromParentAndCleanup(false);
    _layer = nullptr;
}
