/*
 * Adds the spa treatments to the face model: water drops, a wash brush, mask and conditioner
 * layers, and a cream that soaks in. setupSpaEffects has to run first, because it creates the
 * water layer and the brush, and the water and brush methods do nothing without them. When a cream
 * stroke ends, a copy of its picture fades step by step into the spa facial layer, after which
 * sparkles appear over the covered skin and the canvas is cleared. While that copy exists, no
 * second fade can start.
 */
#include "game/makeover/SpaFaceModel.h"

#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "engine/2d/RenderTexture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/renderer/Renderer.h"
#include "platform/QelUtils.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelCanvas.h"

namespace {

constexpr const char* kTag = "SpaFaceModel";
constexpr const char* kWaterPicture = "game/03_spa/02_wash/water.png";
constexpr const char* kSparklePicture = "game/03_spa/10_cream/openning.png";
const engine::Vec2 kWaterCentre(404.0f, 511.0f);
constexpr float kWaterSide = 360.0f;
constexpr int kWaterZOrder = 999;
// Adding and removing water share one time stamp, so wiping drops away also holds back the next
// new drop for 800 milliseconds.
constexpr int64_t kWaterAddGapMs = 800;
constexpr int64_t kWaterRemoveGapMs = 20;
constexpr float kWaterReach = 50.0f;
constexpr float kDropFade = 0.3f;
const engine::Vec2 kDropRun(0.0f, -20.0f);
constexpr float kBrushOpacity = 50.0f;
// Scale of the brush at rest; stampWashBrush switches to kBrushStampScale just for the moment of
// drawing.
constexpr float kBrushScale = 5.0f;
constexpr float kBrushStampScale = 10.0f;
constexpr float kBrushInterval = 0.2f;
// 50 steps of 0.04 seconds make a fade of about two seconds, and at 5 a step they take off up to
// 250 of the 255 levels of opacity.
constexpr int kCreamSteps = 50;
constexpr float kCreamStepSeconds = 0.04f;
constexpr int kCreamOpacityStep = 5;
constexpr float kSparkleFromCoverage = 20.0f;
constexpr float kFullSparkleCoverage = 80.0f;
constexpr int kMostSparkles = 30;
constexpr int kSparkleZOrder = 1000;

}  // namespace

SpaFaceModel* SpaFaceModel::create(QelLayerJson* faceDocument) {
    return engine::initAndAutorelease(new SpaFaceModel(), faceDocument, ModelSpa);
}

// Builds the effects and hides the layers that have nothing in them yet. The wash brush comes
// last, so if its picture is missing everything else is already set up and only washing with the
// brush is off.
void SpaFaceModel::setupSpaEffects() {
    // Layers that start clean are drawn only once something is painted into them.
    for (RenderType type : {RenderConditionerWater, RenderFaceMask, RenderSpaFacial}) {
        showLayer(type, false);
    }
    setEyesOpen(true);
    _hairChangeProgress = 0.0f;
    _conditionerUsed = false;
    setHairStatus(1);
    initCuke();
    initEyebrow();
    eyeOpen();
    initHairBubbleRect();
    initBubbleLayer();
    initWaterLayer();
    syncOpenEyes();
    _washBrush = QelSprite::create(kWashBrushPicture, true);
    if (_washBrush == nullptr) {
        engine::logError(kTag, "no wash brush picture %s", kWashBrushPicture);
        return;
    }
    _washBrush->setOpacity(static_cast<uint8_t>(kBrushOpacity));
    _washBrush->setScale(kBrushScale);
    _washBrush->setVisible(false);
    // Parked far outside the face until a touch moves it.
    _washBrush->setPosition(-1000.0f, -1000.0f);
    getFaceDocument()->addChild(_washBrush);
    // The timer keeps running for as long as the brush does; outside wash mode each tick returns
    // without drawing.
    _washBrush->runActionRepeatForever(kBrushInterval, [this] { stampWashBrush(); });
}

void SpaFaceModel::showLayer(RenderType type, bool visible) {
    if (engine::RenderTexture* layer = getRenderByType(type)) layer->setVisible(visible);
}

// Shows the layer about to be painted, which setupSpaEffects or an earlier removal may have
// hidden.
void SpaFaceModel::setCurRenderType(RenderType type) {
    FaceModel::setCurRenderType(type);
    showLayer(type, true);
}

void SpaFaceModel::update(float delta) {
    FaceModel::update(delta);
    // The preview holds paint only while a stroke reveals a picture.
    getPreviewRender()->setVisible(getCurSpriteImage() != nullptr || isSpaCreamFading());
}

// --- helpers ----------------------------------------------------------------------------------

engine::Vec2 SpaFaceModel::tipIn(const engine::Node* node, engine::Touch* touch) const {
    return node->convertToNodeSpace(touch->getLocation()) + getDrawingOffset();
}

// Only tests the gap. Callers store the new time themselves after their other checks have passed,
// so a refused call does not restart the wait. With a gap of 800 and a last time of 1000, the gate
// opens at 1800.
bool SpaFaceModel::gateOpen(int64_t& lastTime, int64_t milliseconds) const {
    return QelUtils::millisecond() - lastTime >= milliseconds;
}

// Returns one rectangle for each child of the named layer. A missing layer gives an empty list,
// which matches no point.
std::vector<engine::Rect> SpaFaceModel::readAreas(const char* layerName) const {
    std::vector<engine::Rect> areas;
    engine::Node* layer = getFaceDocument()->getSubNode(layerName);
    if (layer == nullptr) {
        engine::logWarning(kTag, "the spa face has no \"%s\"", layerName);
        return areas;
    }
    // Kept in the document's space, so they stay true while the face zooms.
    for (engine::Node* child : layer->getChildren()) {
        const engine::Rect world = QelUtils::calculateAABBInWorld(child);
        const engine::Vec2 low = getFaceDocument()->convertToNodeSpace(world.origin);
        const engine::Vec2 high =
            getFaceDocument()->convertToNodeSpace({world.getMaxX(), world.getMaxY()});
        // Conversion can swap the corners, so the smaller coordinates become the origin and the
        // sizes are made positive. Corners (300, 200) and (100, 260) give an origin of (100, 200)
        // and a size of 200 by 60.
        areas.emplace_back(std::min(low.x, high.x), std::min(low.y, high.y),
                           std::fabs(high.x - low.x), std::fabs(high.y - low.y));
    }
    return areas;
}

bool SpaFaceModel::inAreas(const std::vector<engine::Rect>& areas,
                           const engine::Vec2& world) const {
    const engine::Vec2 point = getFaceDocument()->convertToNodeSpace(world);
    return std::any_of(areas.begin(), areas.end(),
                       [&point](const engine::Rect& area) { return area.containsPoint(point); });
}

bool SpaFaceModel::inFaceWashArea(const engine::Vec2& world) {
    // Read on first use. A separate flag is kept because an empty list is a valid result; testing
    // for emptiness would search and log again on every call when the layer is missing.
    if (!_faceWashAreasRead) {
        _faceWashAreas = readAreas("faceWashRect");
        _faceWashAreasRead = true;
    }
    return inAreas(_faceWashAreas, world);
}

bool SpaFaceModel::inHairWashArea(const engine::Vec2& world) {
    if (!_hairWashAreasRead) {
        _hairWashAreas = readAreas("hairWashRect");
        _hairWashAreasRead = true;
    }
    return inAreas(_hairWashAreas, world);
}

// --- water ------------------------------------------------------------------------------------

void SpaFaceModel::initWaterLayer() {
    _waterLayer = QelLayer::create();
    // With the anchor counted and set to the middle, kWaterCentre is the centre of the square,
    // which covers x from 224 to 584 and y from 331 to 691 in the document.
    _waterLayer->setIgnoreAnchorPointForPosition(false);
    _waterLayer->setAnchorPoint({0.5f, 0.5f});
    _waterLayer->setContentSize({kWaterSide, kWaterSide});
    _waterLayer->setPosition(kWaterCentre);
    getFaceDocument()->addChild(_waterLayer, kWaterZOrder);
}

// The drop fades in while it slides down 20 points, then fades out and removes itself. With a
// slide of 2 seconds it lives about 2.3 seconds; its removal makes room under the drop cap again.
void SpaFaceModel::addDrop(const engine::Vec2& point, float seconds) {
    QelSprite* drop = QelSprite::create(kWaterPicture, true);
    if (drop == nullptr) return;
    drop->setPosition(point);
    drop->setOpacity(0);
    _waterLayer->addChild(drop);
    drop->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::FadeIn::create(kDropFade),
                                                       engine::MoveBy::create(seconds, kDropRun)),
                                 engine::FadeOut::create(kDropFade), engine::RemoveSelf::create()));
}

// Adds at most one drop every 800 milliseconds, and only while the tip is over the water square.
void SpaFaceModel::addWater(engine::Touch* touch, float duration) {
    if (touch == nullptr || _waterLayer == nullptr) return;
    if (!gateOpen(_lastWaterTime, kWaterAddGapMs)) return;
    if (_waterLayer->getChildrenCount() >= kWaterDropCap) return;
    const engine::Vec2 inDocument = tipIn(getFaceDocument(), touch);
    // The bounding box is in the document's space while the drop is placed in the layer's own, so
    // the tip is converted twice.
    if (!_waterLayer->getBoundingBox().containsPoint(inDocument)) return;
    _lastWaterTime = QelUtils::millisecond();
    addDrop(tipIn(_waterLayer, touch), duration);
}

// Fades out every drop within 50 points of the tip, not just the nearest.
void SpaFaceModel::removeWater(engine::Touch* touch) {
    if (touch == nullptr || _waterLayer == nullptr) return;
    if (!gateOpen(_lastWaterTime, kWaterRemoveGapMs)) return;
    if (_waterLayer->getChildrenCount() == 0) return;
    _lastWaterTime = QelUtils::millisecond();
    const engine::Vec2 point = tipIn(_waterLayer, touch);
    for (engine::Node* drop : _waterLayer->getChildren()) {
        if (drop->getPosition().distance(point) > kWaterReach) continue;
        // Ends the drop's own life cycle, so its slide and its later fade do not run alongside
        // this one. Removal comes at the end of the fade, not inside this loop, so the list of
        // children stays intact here.
        drop->stopAllActions();
        drop->runAction(engine::Sequence::create(engine::FadeOut::create(kDropFade),
                                                 engine::RemoveSelf::create()));
    }
}

// Scatters drops over the whole square without a touch. It neither checks nor sets the time stamp,
// so it does not delay addWater.
void SpaFaceModel::addWaterRandom(int count) {
    if (_waterLayer == nullptr || _waterLayer->getChildrenCount() > kWaterDropCap - 1) return;
    const engine::Size size = _waterLayer->getContentSize();
    for (int i = 0; i < count; ++i) {
        const engine::Vec2 point(
            static_cast<float>(QelUtils::randomInt(static_cast<long>(size.width))),
            static_cast<float>(QelUtils::randomInt(static_cast<long>(size.height))));
        addDrop(point, 2.0f);
    }
}

// --- wash brush -------------------------------------------------------------------------------

void SpaFaceModel::setWashModeEnable(bool enabled) {
    _washMode = enabled;
    // Moves the brush away at once, so the next wash does not begin where the last one ended.
    if (!enabled && _washBrush != nullptr) _washBrush->setPosition(-1000.0f, -1000.0f);
}

void SpaFaceModel::onCanvasTouchMoved(engine::Touch* touch) {
    if (!_washMode || _washBrush == nullptr || _washBrush->getParent() == nullptr) return;
    _washBrush->setPosition(tipIn(_washBrush->getParent(), touch));
}

// Holding a wet tool still keeps softening the dirt under it: the brush darkens the canvas
// there, and the compositing step wipes the cleared layers wherever the canvas is painted.
void SpaFaceModel::stampWashBrush() {
    if (!_washMode || _washBrush == nullptr) return;
    // Scale, visibility and position are changed only for the stamp and put back afterwards, so
    // the brush itself is not seen on the face and stays where the last touch left it.
    const engine::Vec2 saved = _washBrush->getPosition();
    _washBrush->setScale(kBrushStampScale);
    _washBrush->setVisible(true);
    // The brush sits in the document but the canvas counts from the corner of the face. A brush at
    // (400, 500) with a face origin of (150, 200) is stamped at (250, 300).
    getCanvas()->drawSprite(_washBrush, saved - getFaceRectInDocument().origin);
    _washBrush->setVisible(false);
    _washBrush->setScale(kBrushScale);
    _washBrush->setPosition(saved);
}

// --- cream and mask ---------------------------------------------------------------------------

void SpaFaceModel::removeMask() {
    // The layer is emptied but stays visible if the pen is still set to paint it; otherwise
    // further strokes would go into a hidden layer.
    if (engine::RenderTexture* layer = getRenderByType(RenderFaceMask)) layer->clear(0, 0, 0, 0);
    if (!isPenSet() || getCurRenderType() != RenderFaceMask) showLayer(RenderFaceMask, false);
}

void SpaFaceModel::removeConditioner() {
    if (engine::RenderTexture* layer = getRenderByType(RenderConditionerWater)) {
        layer->clear(0, 0, 0, 0);
    }
    if (!isPenSet() || getCurRenderType() != RenderConditionerWater) {
        showLayer(RenderConditionerWater, false);
    }
}

// Starts the soaking in. The fade uses a fresh sprite with the same picture, place and colour, so
// lowering its opacity leaves the current brush picture alone. If that sprite cannot be made, the
// stroke is simply cleared from the canvas.
void SpaFaceModel::onSpaCreamStrokeEnded() {
    if (_creamFadeSprite || getCurSpriteImage() == nullptr) return;
    QelSprite* image = getCurSpriteImage();
    QelSprite* fade = QelSprite::create(image->getSpriteFileName().c_str(), true);
    if (fade == nullptr) {
        getCanvas()->clear(0, 0, 0, 0);
        return;
    }
    fade->setPosition(image->getPosition());
    fade->setColor(image->getColor());
    _creamFadeSprite = fade;
    removeFacial();
}

// Does nothing without a fade sprite or while the tagged action is still running, so calling it
// again does not speed up the fade.
void SpaFaceModel::removeFacial() {
    if (!_creamFadeSprite || getActionByTag(kCreamFadeTag) != nullptr) return;
    // Each round draws first and then waits; finishCreamFade runs once, after the last wait.
    engine::Action* fade = engine::Sequence::create(
        engine::Repeat::create(
            engine::Sequence::create(engine::CallFunc::create([this] { creamFadeStep(); }),
                                     engine::DelayTime::create(kCreamStepSeconds)),
            kCreamSteps),
        engine::CallFunc::create([this] { finishCreamFade(); }));
    fade->setTag(kCreamFadeTag);
    runAction(fade);
}

void SpaFaceModel::creamFadeStep() {
    QelCanvas* canvas = getCanvas();
    const int opacity = _creamFadeSprite->getOpacity();
    // Stops at zero, because a negative value would wrap round to nearly opaque in eight bits: 8
    // becomes 3, and 5 or less becomes 0.
    _creamFadeSprite->setOpacity(
        static_cast<uint8_t>(opacity <= kCreamOpacityStep ? 0 : opacity - kCreamOpacityStep));
    // The canvas is shown only for the drawing and hidden again below, so the raw stroke does not
    // appear over the face.
    canvas->setVisible(true);
    drawCanvasEffectToRender(getRenderByType(RenderSpaFacial), canvas, true,
                             _creamFadeSprite.get());
    canvas->setPosition(canvas->getSavedPosition());
    canvas->setVisible(false);
}

// Coverage has to be measured before the canvas is cleared, since the same call also collects the
// points for the sparkles. Releasing the sprite at the end allows the next cream stroke to fade.
void SpaFaceModel::finishCreamFade() {
    std::vector<engine::Vec2> points;
    const float coverage = getCanvasEffectiveRate(getCanvas(), points);
    if (coverage > kSparkleFromCoverage) {
        sparkleCoveredPoints(points, coverage);
        Common::sound.play("Common:Effect");
    }
    getCanvas()->clear(0, 0, 0, 0);
    _creamFadeSprite.reset();
    // The cream has soaked in: its layer holds nothing more to show.
    if (!isPenSet() || getCurRenderType() != RenderSpaFacial) showLayer(RenderSpaFacial, false);
}

// The number of sparkles grows with coverage up to 30: 40 gives 15, 21 gives 7, and 80 or more
// gives 30.
void SpaFaceModel::sparkleCoveredPoints(const std::vector<engine::Vec2>& points, float coverage) {
    const int count =
        coverage >= kFullSparkleCoverage
            ? kMostSparkles
            : static_cast<int>(std::floor(coverage / kFullSparkleCoverage * kMostSparkles));
    if (count <= 0 || points.empty()) return;
    // The points are split into equal runs with one sparkle from each, which spreads them over the
    // whole area. 300 points and 15 sparkles give runs of 20, so the fourth sparkle is drawn from
    // the run starting at index 60. With fewer points than sparkles the run is 0 and none are
    // shown.
    const size_t run = points.size() / static_cast<size_t>(count);
    if (run == 0) return;
    for (int i = 0; i < count; ++i) {
        const size_t index = static_cast<size_t>(i) * run +
                             static_cast<size_t>(QelUtils::randomInt(static_cast<long>(run)));
        addSparkle(points[index]);
    }
}

void SpaFaceModel::addSparkle(const engine::Vec2& canvasPoint) {
    QelSprite* sparkle = QelSprite::create(kSparklePicture, true);
    if (sparkle == nullptr) return;
    QelLayerJson* document = getFaceDocument();
    sparkle->setName(kSparkleName);
    // Canvas points go through world space, because the sparkle is a child of the document and not
    // of the canvas.
    sparkle->setPosition(
        document->convertToNodeSpace(getCanvas()->convertToWorldSpace(canvasPoint)));
    sparkle->setOpacity(static_cast<uint8_t>(50 + QelUtils::randomInt(200)));
    sparkle->setRotation(static_cast<float>(QelUtils::randomInt(361)));
    sparkle->setScale(static_cast<float>(QelUtils::randomInt(8)) / 10.0f);
    document->addChild(sparkle, kSparkleZOrder);
    // Each call builds a new action with its own random size and angle, so the three twinkles
    // differ. One lasts 0.5 seconds, the longer of its two parts.
    auto twinkle = [] {
        return engine::Spawn::create(
            engine::ScaleTo::create(0.2f, static_cast<float>(QelUtils::randomInt(8)) / 10.0f),
            engine::RotateTo::create(0.5f, static_cast<float>(QelUtils::randomInt(360))));
    };
    // A short random delay keeps the sparkles from moving in step; then come 1.5 seconds of
    // twinkling and a half-second fade, after which each removes itself.
    sparkle->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(QelUtils::randomInt(5)) / 10.0f), twinkle(),
        twinkle(), twinkle(), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
}
