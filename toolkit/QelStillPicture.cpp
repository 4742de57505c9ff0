#include "toolkit/QelStillPicture.h"

#include <cmath>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/particles/ParticleSystem.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/NodeQuery.h"

namespace {

// The world box of everything visible in `node`'s tree.
engine::Rect shownBounds(const engine::Node& node) {
    engine::Rect bounds = engine::NodeQuery::worldBoundingBox(node);
    for (const engine::Node* child : node.getChildren()) {
        if (child->isVisible()) bounds = bounds.unionWithRect(shownBounds(*child));
    }
    return bounds;
}

float pixelsPerUnit() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view != nullptr ? view->getScaleX() : 1.0f;
}

}  // namespace

QelStillPicture* QelStillPicture::create(const engine::Size& size) {
    return engine::initAndAutorelease(new QelStillPicture(), size);
}

QelStillPicture* QelStillPicture::wrap(engine::Node* parts) {
    engine::Node* parent = parts != nullptr ? parts->getParent() : nullptr;
    if (parent == nullptr) return nullptr;
    const engine::Rect world = shownBounds(*parts);
    const float scale = pixelsPerUnit();
    // Corners on whole pixels of the screen, in the parent's space (no turn or scale between).
    const engine::Vec2 low = parent->convertToNodeSpace(
        {std::floor(world.getMinX() * scale) / scale, std::floor(world.getMinY() * scale) / scale});
    const engine::Vec2 high = parent->convertToNodeSpace(
        {std::ceil(world.getMaxX() * scale) / scale, std::ceil(world.getMaxY() * scale) / scale});
    QelStillPicture* still = create({high.x - low.x, high.y - low.y});
    if (still == nullptr) return nullptr;
    engine::RefPtr<engine::Node> keep(parts);
    const int zOrder = parts->getLocalZOrder();
    parts->removeFromParentAndCleanup(false);
    parts->setPosition(parts->getPosition() - low);
    still->setPosition(low);
    still->addChild(parts);
    parent->addChild(still, zOrder);
    return still;
}

QelStillPicture::~QelStillPicture() = default;

bool QelStillPicture::init(const engine::Size& size) {
    if (!Node::init()) return false;
    setContentSize(size);
    // The picture has the screen's resolution, so it looks like the parts it shows.
    _picture = engine::RenderTexture::create(size.width, size.height, pixelsPerUnit());
    if (!_picture) return false;
    _picture->setPosition(size.width / 2, size.height / 2);
    return true;
}

bool QelStillPicture::somethingMoves(const engine::Node* node) const {
    if (!node->isVisible()) return false;
    if (node->getNumberOfRunningActions() > 0) return true;
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(node)) {
        if (particles->isActive() || particles->getParticleCount() > 0) return true;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (somethingMoves(child)) return true;
    }
    return false;
}

size_t QelStillPicture::countNodes(const engine::Node* node) const {
    size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

void QelStillPicture::takePicture() {
    _picture->beginWithClear(0, 0, 0, 0);
    for (engine::Node* child : getChildren()) _picture->drawNode(child);
    _picture->end();
    _pictureStale = false;
}

void QelStillPicture::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                            uint32_t parentFlags) {
    if (!isVisible()) return;
    const size_t nodes = countNodes(this);
    if (nodes != _nodesInPicture || somethingMoves(this)) {
        // Live this frame; the picture is taken again when the parts stand still.
        _nodesInPicture = nodes;
        _pictureStale = true;
        _drawnFromPicture = false;
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (_pictureStale) takePicture();
    // Kept across frames, so a steady frame allocates nothing.
    if (_hiddenForVisit.capacity() < getChildren().size()) {
        _hiddenForVisit.reserve(getChildren().size());
    }
    _drawnFromPicture = true;
    // Only draw() runs: the children are in the picture.
    _hiddenForVisit.clear();
    for (engine::Node* child : getChildren()) {
        if (!child->isVisible()) continue;
        child->setVisible(false);
        _hiddenForVisit.push_back(child);
    }
    Node::visit(renderer, parentTransform, parentFlags);
    for (engine::Node* child : _hiddenForVisit) child->setVisible(true);
    _hiddenForVisit.clear();
}

void QelStillPicture::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                           uint32_t flags) {
    if (_drawnFromPicture) _picture->visit(renderer, transform, flags);
}
