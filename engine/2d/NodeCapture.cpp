/*
 * Renders one node and its subtree off screen and returns the pixels as an image. capture settles
 * the world rectangle, opens an immediate pass on a RenderTexture of that size, visits the node
 * with that rectangle moved to the origin, and reads the picture back once the pass has ended.
 * worldBoundingBox supplies the rectangle when the caller gives no usable one.
 */
#include "engine/2d/NodeCapture.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/RenderTexture.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

constexpr const char* kTag = "NodeCapture";

float pixelsPerUnit(NodeCapture::Units units) {
    if (units == NodeCapture::Units::Design) return 1.0f;
    GLView* view = Director::getInstance()->getOpenGLView();
    return view ? view->getScaleX() : 1.0f;
}

}  // namespace

Rect NodeCapture::worldBoundingBox(const Node* node) {
    const Size& size = node->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) {
        Size win = Director::getInstance()->getWinSize();
        return Rect(0, 0, win.width, win.height);
    }
    Mat4 toWorld = node->getNodeToWorldTransform();
    Vec2 corners[4] = {toWorld.transformPoint(Vec2(0, 0)),
                       toWorld.transformPoint(Vec2(size.width, 0)),
                       toWorld.transformPoint(Vec2(0, size.height)),
                       toWorld.transformPoint(Vec2(size.width, size.height))};
    Rect box(corners[0], Size());
    // Growing the box by one corner at a time gives the upright box around a rotated or skewed
    // node. Children that reach beyond the node's own content size do not widen it.
    for (const Vec2& c : corners) box = box.unionWithRect(Rect(c, Size()));
    return box;
}

Image* NodeCapture::capture(Node* node, Units units, const Rect& area) {
    if (!node) {
        logError(kTag, "no node to capture");
        return nullptr;
    }
    Rect world = area.size.width > 0 && area.size.height > 0 ? area : worldBoundingBox(node);
    if (world.size.width < 1.0f || world.size.height < 1.0f) {
        logError(kTag, "nothing to capture (%g x %g)", world.size.width, world.size.height);
        return nullptr;
    }
    RenderTexture* target =
        RenderTexture::create(world.size.width, world.size.height, pixelsPerUnit(units), true);
    if (!target) return nullptr;
    // Must come before the pass begins, because a pass fixes its mode there. A queued pass would
    // wait for the renderer instead.
    target->setImmediateMode(true);
    target->beginWithClear(0, 0, 0, 0);
    Mat4 parentToWorld =
        node->getParent() ? node->getParent()->getNodeToWorldTransform() : Mat4::identity();
    // Applied after the parent's transform: with the origin at (100, 50), the world point (120,
    // 80) is drawn at (20, 30).
    Mat4 shift = Mat4::translation(-world.origin.x, -world.origin.y);
    node->visit(Director::getInstance()->getRenderer(), shift * parentToWorld,
                kVisitTransformDirty);
    target->end();
    return target->newImage(true);
}

}  // namespace engine
