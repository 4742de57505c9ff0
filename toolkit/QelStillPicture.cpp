/*
 * Draws a group of nodes from one rendered picture for as long as they stand still. On each visit
 * the visible state of the children is condensed into a digest and compared with that of the visit
 * before. A difference, live particles or the _live flag makes the children draw normally and
 * marks the picture stale; otherwise the picture is taken if stale and drawn in their place. The
 * wrap functions put such a node between existing parts and their parent without moving the parts
 * on screen.
 */
#include "toolkit/QelStillPicture.h"

#include <cmath>

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/particles/ParticleSystem.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/text/Label.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/NodeQuery.h"

namespace {

// The world box of everything visible in `node`'s tree.
engine::Rect shownBounds(const engine::Node& node) {
    // The node's own box counts even if the node is hidden; only hidden children are left out,
    // with everything below them.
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
    // The box is measured in world space and turned back into the parent's space, which is what
    // the other wrap expects.
    const engine::Rect world = shownBounds(*parts);
    const engine::Vec2 low = parent->convertToNodeSpace(world.origin);
    const engine::Vec2 high = parent->convertToNodeSpace({world.getMaxX(), world.getMaxY()});
    return wrap(parts, {low.x, low.y, high.x - low.x, high.y - low.y});
}

QelStillPicture* QelStillPicture::wrap(engine::Node* parts, const engine::Rect& area) {
    engine::Node* parent = parts != nullptr ? parts->getParent() : nullptr;
    if (parent == nullptr) return nullptr;
    const float scale = pixelsPerUnit();
    // Corners on whole pixels of the screen (no turn or scale between parent and screen).
    const engine::Vec2 worldLow = parent->convertToWorldSpace(area.origin);
    const engine::Vec2 worldHigh = parent->convertToWorldSpace({area.getMaxX(), area.getMaxY()});
    // Rounding outwards never cuts the parts. At scale 2, a left edge at 10.3 is pixel 20.6, goes
    // down to 20 and becomes 10.0; a right edge at 50.2 is pixel 100.4, goes up to 101 and becomes
    // 50.5.
    const engine::Vec2 low = parent->convertToNodeSpace(
        {std::floor(worldLow.x * scale) / scale, std::floor(worldLow.y * scale) / scale});
    const engine::Vec2 high = parent->convertToNodeSpace(
        {std::ceil(worldHigh.x * scale) / scale, std::ceil(worldHigh.y * scale) / scale});
    QelStillPicture* still = create({high.x - low.x, high.y - low.y});
    if (still == nullptr) return nullptr;
    // Removal drops the parent's reference, so this one keeps the parts alive until they are added
    // again. Removing without cleanup leaves their actions and schedules in place.
    engine::RefPtr<engine::Node> keep(parts);
    const int zOrder = parts->getLocalZOrder();
    parts->removeFromParentAndCleanup(false);
    // The two shifts cancel out: with low at (90, 40), parts at (100, 50) move to (10, 10) inside
    // a node placed at (90, 40).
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

// Adds the look of a subtree to the digest and returns whether it holds live particles. The node's
// address goes in as well, so replacing or reordering children counts as a change.
bool QelStillPicture::digestOf(const engine::Node* node, engine::Digest& digest) const {
    digest.add(node);
    digest.add(node->isVisible());
    // A hidden subtree adds only its address and flag, so changes or particles inside it do not
    // force live drawing.
    if (!node->isVisible()) return false;
    digest.add(node->getPosition());
    digest.add(node->getAnchorPoint());
    digest.add(node->getContentSize());
    digest.add(node->getScaleX());
    digest.add(node->getScaleY());
    digest.add(node->getRotationSkewX());
    digest.add(node->getRotationSkewY());
    digest.add(node->getSkewX());
    digest.add(node->getSkewY());
    digest.add(node->getLocalZOrder());
    digest.add(node->getOpacity());
    digest.add(node->getColor());
    bool particlesLive = false;
    // State that only some node types have goes in here. A type whose look depends on anything
    // else needs its own branch, because the picture is retaken only for changes the digest or the
    // return value reports.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        digest.add(sprite->getTexture());
        digest.add(sprite->getTextureRect());
        digest.add(sprite->isFlippedX());
        digest.add(sprite->isFlippedY());
    } else if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        digest.addBytes(label->getString().data(), label->getString().size());
    } else if (const auto* progress = dynamic_cast<const engine::ProgressTimer*>(node)) {
        digest.add(progress->getPercentage());
    } else if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(node)) {
        // Moving particles do not show in the digest, so they are reported separately, including
        // those left over after the system stops.
        particlesLive = particles->isActive() || particles->getParticleCount() > 0;
    }
    digest.add(node->getChildren().size());
    for (const engine::Node* child : node->getChildren()) {
        // The call must run for every child, even once particles are found; a short-circuiting
        // "or" would leave later siblings out of the digest.
        if (digestOf(child, digest)) particlesLive = true;
    }
    return particlesLive;
}

void QelStillPicture::takePicture() {
    // Must run while the children still have their own visibility, so visit calls it before
    // drawPictureOnly hides them.
    _picture->beginWithClear(0, 0, 0, 0);
    for (engine::Node* child : getChildren()) _picture->drawNode(child);
    _picture->end();
    _pictureStale = false;
}

void QelStillPicture::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                            uint32_t parentFlags) {
    if (!isVisible()) return;
    engine::Digest digest;
    bool particlesLive = false;
    // Only the children are digested, so moving this node itself does not make the picture stale.
    for (const engine::Node* child : getChildren()) {
        if (digestOf(child, digest)) particlesLive = true;
    }
    // After a change, the first visit draws live, the second finds an equal digest and takes the
    // picture, and the third just reuses it.
    const bool changed = digest.value() != _lastDigest;
    _lastDigest = digest.value();
    if (_live || changed || particlesLive) {
        // Live this frame; the picture is taken again when the parts stand still.
        _pictureStale = true;
        _drawnFromPicture = false;
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (_pictureStale) takePicture();
    drawPictureOnly(renderer, parentTransform, parentFlags);
}

void QelStillPicture::drawPictureOnly(engine::Renderer* renderer,
                                      const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // Set before Node::visit, because draw() reads it during that call.
    _drawnFromPicture = true;
    // Kept across frames, so a steady frame allocates nothing.
    if (_hiddenForVisit.capacity() < getChildren().size()) {
        _hiddenForVisit.reserve(getChildren().size());
    }
    _hiddenForVisit.clear();
    // Only draw() runs: the children are in the picture.
    for (engine::Node* child : getChildren()) {
        // Children that were hidden already are not recorded, so the loop below does not show them
        // by mistake.
        if (!child->isVisible()) continue;
        child->setVisible(false);
        _hiddenForVisit.push_back(child);
    }
    Node::visit(renderer, parentTransform, parentFlags);
    // Visibility is part of the digest, so it has to be back before the next visit or the parts
    // would seem to have changed.
    for (engine::Node* child : _hiddenForVisit) child->setVisible(true);
    _hiddenForVisit.clear();
}

void QelStillPicture::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                           uint32_t flags) {
    // In a live frame the children draw themselves and this adds nothing. Otherwise the picture is
    // drawn with this node's transform and so follows it.
    if (_drawnFromPicture) _picture->visit(renderer, transform, flags);
}
