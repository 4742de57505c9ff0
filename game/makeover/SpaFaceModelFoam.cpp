/*
 * Grows and wipes the foam on the face and on the hair, each kind in its own layer on the face
 * document. The init methods come first, since adding and removing do nothing while the layer is
 * null. A touch passes a time gap, is turned into the layer's space by tipIn and, except when hair
 * foam is wiped, is tested against the wash areas in world space; then a bubble is made or those
 * in reach shrink. Both kinds share one timer, _lastBubbleTime, for adding and removing alike. New
 * foam also marks the eyes as not open, and clearing a layer opens them.
 */
#include "app/Common.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/event/Touch.h"
#include "game/career/MUtils.h"
#include "game/makeover/SpaFaceModel.h"
#include "platform/QelUtils.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr const char* kFaceBubblePicture = "game/03_spa/02_wash/bubble.png";
constexpr const char* kHairBubblePicture = "game/03_spa/01_washHair/bubble001.png";
constexpr int64_t kAddGapMs = 20;
constexpr int64_t kRemoveGapMs = 100;
constexpr float kFaceReach = 200.0f;
constexpr float kHairReach = 300.0f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kStartScale = 0.2f;
constexpr int kBubbleZOrder = 1000;
// Higher than the face foam's order, so hair foam is drawn over face foam where the two meet.
constexpr int kHairBubbleZOrder = 1002;

// A jitter of up to 9 units either way, so foam piles up instead of stacking exactly.
float jitter() {
    const auto amount = static_cast<float>(QelUtils::randomInt(10));
    return QelUtils::randomInt(10) > 5 ? -amount : amount;
}

}  // namespace

void SpaFaceModel::initBubbleLayer() {
    _bubbleLayer = QelLayer::create();
    // With the anchor in force and set to the lower left corner, the layer covers the face
    // rectangle exactly, and bubble positions count from that corner.
    _bubbleLayer->setIgnoreAnchorPointForPosition(false);
    _bubbleLayer->setAnchorPoint({0.0f, 0.0f});
    _bubbleLayer->setPosition(getFaceRectInDocument().origin);
    _bubbleLayer->setContentSize(getFaceRectInDocument().size);
    getFaceDocument()->addChild(_bubbleLayer, kBubbleZOrder);
}

// Gives the foam layer the size, position, rotation and scale of hair02, so bubbles tilt and
// stretch with the hair. Distances inside the layer, such as kHairReach, are therefore in the
// hair's own scaled units. Without hair02 the layer is still added, with its default placement.
void SpaFaceModel::initHairBubbleRect() {
    _hairBubbleLayer = QelLayer::create();
    _hairBubbleLayer->setIgnoreAnchorPointForPosition(false);
    _hairBubbleLayer->setAnchorPoint({0.5f, 0.5f});
    if (engine::Node* hair = getFaceDocument()->getSubNode("hair02")) {
        _hairBubbleLayer->setContentSize(hair->getContentSize());
        _hairBubbleLayer->setPosition(hair->getPosition());
        _hairBubbleLayer->setRotation(hair->getRotation());
        _hairBubbleLayer->setScaleX(hair->getScaleX());
        _hairBubbleLayer->setScaleY(hair->getScaleY());
    }
    getFaceDocument()->addChild(_hairBubbleLayer, kHairBubbleZOrder);
}

// The bubble comes back without a parent, and the caller must add it to a layer. Null means the
// picture could not be made into a sprite.
QelSprite* SpaFaceModel::makeBubble(const std::string& picture, const engine::Vec2& point,
                                    float grownScale) {
    QelSprite* bubble = QelSprite::create(picture.c_str(), true);
    if (bubble == nullptr) return nullptr;
    bubble->setPosition(point + engine::Vec2(jitter(), jitter()));
    bubble->setScale(kStartScale);
    bubble->setRotation(static_cast<float>(QelUtils::randomInt(360)));
    bubble->setOpacity(0);
    // Two separate actions, so fading in and growing run side by side over the same 0.3 seconds.
    bubble->runAction(engine::FadeIn::create(kGrowSeconds));
    bubble->runAction(engine::ScaleTo::create(kGrowSeconds, grownScale));
    return bubble;
}

// The point and the radius are in the layer's space, the same space as the bubbles' positions.
// Removal is left to the action's last step, so the list of children does not change while this
// loop walks it.
void SpaFaceModel::shrinkAway(QelLayer* layer, const engine::Vec2& point, float radius) {
    for (engine::Node* bubble : layer->getChildren()) {
        if (bubble->getPosition().distance(point) > radius) continue;
        // A bubble may still be growing; its ScaleTo would compete with the shrinking one for the
        // scale.
        bubble->stopAllActions();
        bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, 0.0f),
                                                   engine::RemoveSelf::create()));
    }
}

void SpaFaceModel::openEyes() {
    // The flag goes first, because relaxEyes keeps the lids shut while the eyes are marked as not
    // open.
    setEyesOpen(true);
    relaxEyes();
}

void SpaFaceModel::closeEyes() {
    eyeClose();
    syncOpenEyes();
}

void SpaFaceModel::relaxEyes() {
    eyeOpen();
    syncOpenEyes();
}

// Reads the visibility of the closed lids, so it has to run after eyeClose or eyeOpen has set it.
// If either node is absent, nothing changes.
void SpaFaceModel::syncOpenEyes() {
    engine::Node* closed = getFaceDocument()->getSubNode("eyeClose");
    engine::Node* open = getFaceDocument()->getSubNode("eye_01");
    if (closed != nullptr && open != nullptr) open->setVisible(!closed->isVisible());
}

// Drops the bubbles at once, without the shrinking that a wiping touch gives them. The eyes open
// even when the layer was never made.
void SpaFaceModel::clearFoam(QelLayer* layer) {
    if (layer != nullptr) layer->removeAllChildren();
    openEyes();
}

// --- face foam --------------------------------------------------------------------------------

void SpaFaceModel::addBubble(engine::Touch* touch) {
    if (touch == nullptr || _bubbleLayer == nullptr) return;
    if (!gateOpen(_lastBubbleTime, kAddGapMs)) return;
    // The cap is a hard ceiling: the layer never holds more.
    if (_bubbleLayer->getChildrenCount() >= kFaceBubbleCap) return;
    const engine::Vec2 point = tipIn(_bubbleLayer, touch);
    // The point already holds the drawing offset, so the area test is made where the tool's tip is
    // and not where the finger is.
    if (!inFaceWashArea(_bubbleLayer->convertToWorldSpace(point))) return;
    _lastBubbleTime = QelUtils::millisecond();
    // The full size varies from bubble to bubble: a draw of 7 gives 0.8 + 0.7 = 1.5 times the
    // picture.
    const float grown = 0.8f + static_cast<float>(QelUtils::randomInt(16)) / 10.0f;
    if (QelSprite* bubble = makeBubble(kFaceBubblePicture, point, grown)) {
        _bubbleLayer->addChild(bubble);
    }
    setEyesOpen(false);
}

void SpaFaceModel::removeBubble(engine::Touch* touch) {
    if (touch == nullptr || _bubbleLayer == nullptr) return;
    if (!gateOpen(_lastBubbleTime, kRemoveGapMs)) return;
    // Bubbles still shrinking count as children, so the eyes are marked open only by a touch that
    // comes after the last one has gone.
    if (_bubbleLayer->getChildrenCount() == 0) {
        setEyesOpen(true);
        return;
    }
    const engine::Vec2 point = tipIn(_bubbleLayer, touch);
    if (!inFaceWashArea(_bubbleLayer->convertToWorldSpace(point))) return;
    _lastBubbleTime = QelUtils::millisecond();
    shrinkAway(_bubbleLayer, point, kFaceReach);
}

void SpaFaceModel::removeAllBubble() {
    clearFoam(_bubbleLayer);
}

// --- hair foam --------------------------------------------------------------------------------

void SpaFaceModel::addHairBubble(engine::Touch* touch) {
    if (touch == nullptr || _hairBubbleLayer == nullptr) return;
    if (!gateOpen(_lastBubbleTime, kAddGapMs)) return;
    if (_hairBubbleLayer->getChildrenCount() >= kHairBubbleCap) return;
    const engine::Vec2 point = tipIn(_hairBubbleLayer, touch);
    if (!inHairWashArea(_hairBubbleLayer->convertToWorldSpace(point))) return;
    _lastBubbleTime = QelUtils::millisecond();
    // Tested after the time is stamped, so a touch without shampoo still starts a new gap, but
    // makes no sound or foam and leaves the eyes alone.
    if (_hairBubbleNumber.empty()) return;
    if (!Common::sound.isPlaying("Spa:spa_002")) Common::sound.play("Spa:spa_002");
    const float grown = 0.5f + static_cast<float>(QelUtils::randomInt(20)) / 10.0f;
    const std::string picture = MUtils::newImageFilePath(kHairBubblePicture, _hairBubbleNumber);
    if (QelSprite* bubble = makeBubble(picture, point, grown)) _hairBubbleLayer->addChild(bubble);
    setEyesOpen(false);
}

void SpaFaceModel::removeHairBubble(engine::Touch* touch) {
    if (touch == nullptr || _hairBubbleLayer == nullptr) return;
    if (!gateOpen(_lastBubbleTime, kRemoveGapMs)) return;
    if (_hairBubbleLayer->getChildrenCount() == 0) {
        setEyesOpen(true);
        return;
    }
    _lastBubbleTime = QelUtils::millisecond();
    // No area test here, unlike the face: distance alone decides, and a stroke just outside the
    // hair still wipes foam within 300 units.
    shrinkAway(_hairBubbleLayer, tipIn(_hairBubbleLayer, touch), kHairReach);
}

void SpaFaceModel::removeAllHairBubble() {
    clearFoam(_hairBubbleLayer);
}

void SpaFaceModel::playConditionerSound(engine::Touch* touch) {
    if (touch == nullptr || _hairBubbleLayer == nullptr) return;
    const engine::Vec2 point = tipIn(_hairBubbleLayer, touch);
    if (!inHairWashArea(_hairBubbleLayer->convertToWorldSpace(point))) return;
    // Called for touch after touch, so the sound starts again only once it has run out.
    if (!Common::sound.isPlaying("Spa:spa_004")) Common::sound.play("Spa:spa_004");
}
