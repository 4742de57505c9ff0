/*
 * Lets a container act through its direct toolkit children: picture calls are passed on to them,
 * and their hit areas are merged in world space into its own. Clipping brackets the normal drawing
 * with two render commands. visit() works out the world rectangle and queues the commands; their
 * callbacks run later, when the renderer reaches them, and use the values stored by visit().
 */
#include "toolkit/QelLayer.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Digest.h"
#include "engine/base/Log.h"
#include "engine/math/AffineTransform.h"
#include "engine/renderer/Renderer.h"

namespace {

// Far outside any design area, so the first child always replaces them.
constexpr float kNoEdge = 99999.0f;

template <typename Visit>
void forEachToolkitChild(engine::Node* node, Visit visit) {
    for (engine::Node* child : node->getChildren()) {
        // Children without the toolkit mixin convert to null and are skipped; grandchildren are
        // left to the child's own override.
        if (QelBase* base = QelBase::convertToQelBase(child)) visit(base);
    }
}

engine::Rect transformed(const engine::Mat4& transform, const engine::Rect& rect) {
    return engine::AffineTransform::fromMat4(transform).apply(rect);
}

}  // namespace

QelLayer::QelLayer() {
    // The callbacks use this layer and the commands are its members, so the layer must live until
    // the renderer has run them.
    _beginClipCommand.func = [this] { beginClip(); };
    _endClipCommand.func = [this] { endClip(); };
    _beginClipCommand.repeatable = true;
    _endClipCommand.repeatable = true;
}

QelLayer* QelLayer::create() {
    return engine::initAndAutorelease(new QelLayer());
}

// --- pictures -------------------------------------------------------------------------------

void QelLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    forEachToolkitChild(this, [async](QelBase* child) { child->loadSpriteTexture(async); });
}

void QelLayer::unloadSpriteTexture() {
    setVisible(false);
    forEachToolkitChild(this, [](QelBase* child) { child->unloadSpriteTexture(); });
}

// Unlike loading and unloading, a swap of pictures leaves the layer's visibility alone.
void QelLayer::loadSpriteTextureAddSuffix(const char* suffix, const char* replacement, bool async) {
    forEachToolkitChild(this, [&](QelBase* child) {
        child->loadSpriteTextureAddSuffix(suffix, replacement, async);
    });
}

void QelLayer::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    forEachToolkitChild(
        this, [&](QelBase* child) { child->loadSpriteTextureRemoveSuffix(suffix, async); });
}

// --- hit area -------------------------------------------------------------------------------

engine::Rect QelLayer::getContentRectInWorld() {
    if (getChildrenCount() == 0) return getSelfRectInWorld();
    float minX = kNoEdge;
    float minY = kNoEdge;
    float maxX = -kNoEdge;
    float maxY = -kNoEdge;
    // Called after the edges are set to their empty values, so a subclass may overwrite them and
    // the children can then only widen the area. Not reached when the layer has no children.
    initContentRectInWorldEdge(&minX, &minY, &maxX, &maxY);
    forEachToolkitChild(this, [&](QelBase* child) {
        const engine::Rect rect = child->getContentRectInWorld();
        // Children spanning 10 to 30 and 20 to 50 across give a minX of 10 and a width of 40.
        minX = std::min(minX, rect.getMinX());
        minY = std::min(minY, rect.getMinY());
        maxX = std::max(maxX, rect.getMaxX());
        maxY = std::max(maxY, rect.getMaxY());
    });
    // Still untouched when there are children but no toolkit ones and no preset edges; the layer's
    // own rectangle is used then as well.
    if (minX == kNoEdge) return getSelfRectInWorld();
    return {minX, minY, maxX - minX, maxY - minY};
}

engine::Rect QelLayer::getContentRectInNode() {
    // The union is built in world space first, because the children report world rectangles, and
    // then brought back into this layer's space.
    return transformed(getWorldToNodeTransform(), getContentRectInWorld());
}

engine::Size QelLayer::getContentScaleSize() {
    return getContentRectInNode().size;
}

engine::Rect QelLayer::getSelfRectInWorld() {
    return transformed(getNodeToWorldTransform(), getSelfRectInNode());
}

engine::Rect QelLayer::getSelfRectInNode() {
    return {{0.0f, 0.0f}, getContentSize()};
}

// --- clone ----------------------------------------------------------------------------------

QelBase* QelLayer::clone(bool copyCallbacks, bool copyChildren) {
    QelLayer* copy = create();
    if (copy == nullptr) {
        engine::logError("QelLayer", "clone: a new layer could not be made");
        return nullptr;
    }
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyCallbacks);
    // Protected children go into the copy's protected node and ordinary ones into the copy itself,
    // so both groups keep their place.
    if (hasProtectedNode()) {
        cloneSubNodes(getProtectedNode(), copy->getProtectedNode(), copyCallbacks, copyChildren);
    }
    cloneSubNodes(this, copy, copyCallbacks, copyChildren);
    return copy;
}

// --- clipping -------------------------------------------------------------------------------

void QelLayer::setClipArea(const engine::Rect& area, bool inParentSpace) {
    _clipArea = area;
    _clipInParentSpace = inParentSpace;
    _clipEnabled = true;
}

engine::Rect QelLayer::clipAreaInWorld(const engine::Mat4& parentTransform) const {
    if (_clipInParentSpace) return transformed(parentTransform, _clipArea);
    // With the parent at x 100, the layer at x 20 and an area starting at 5, all unscaled, the
    // area starts at 125 in the world, or at 105 when it is given in the parent's space.
    return transformed(parentTransform * getNodeToParentTransform(), _clipArea);
}

void QelLayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                     uint32_t parentFlags) {
    // A hidden layer queues no clip commands, as there is nothing to clip.
    if (!_clipEnabled || !isVisible()) {
        QelToolkitNode::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The drawing transform, not the scene's: inside a render texture (a screen capture) the
    // rectangle still lands on the right pixels.
    _clipWorldRect = clipAreaInWorld(parentTransform);
    // The commands' callbacks take no arguments, so the renderer is kept for them.
    _clipRenderer = renderer;
    engine::Digest clip;
    clip.add(_clipWorldRect);
    // The key is derived from the rectangle, so moving or resizing the clip changes it.
    _beginClipCommand.stateKey = clip.value();
    _beginClipCommand.init(getGlobalZOrder());
    // The order matters: begin, then the layer's and its children's drawing, then end. Both
    // commands use the layer's global z order.
    renderer->addCommand(&_beginClipCommand);
    QelToolkitNode::visit(renderer, parentTransform, parentFlags);
    _endClipCommand.init(getGlobalZOrder());
    renderer->addCommand(&_endClipCommand);
}

void QelLayer::beginClip() {
    // Converted when the command runs, and stored before the push so that getClipRectInPixels()
    // reports the full rectangle.
    _clipRectInPixels = _clipRenderer->worldToFramebufferPixels(_clipWorldRect);
    // The renderer intersects with any clip in force and puts it back on pop.
    _clipRenderer->pushScissor(_clipRectInPixels);
}

void QelLayer::endClip() {
    // Undoes the one push made by beginClip(); visit() always queues the two together.
    _clipRenderer->popScissor();
}
