/*
 * Turns finger strokes into paint on the face's textures. Touches draw into the hidden canvas, and
 * while a pen is set update composites that canvas at gated intervals: it wipes the layers being
 * cleaned, cuts the stroke out of the current layer where needed, and shows the masked stroke
 * image in the preview. Lifting the finger composites once more and bakes the preview into the
 * layer. setCanvasPen has to be called for each stroke, because the end of a touch drops _penSet
 * and compositing stops without it.
 */
#include <GLES2/gl2.h>

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Renderer.h"
#include "game/makeover/FaceModel.h"
#include "platform/QelUtils.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelCanvas.h"
#include "toolkit/paint/QelPen.h"

namespace {

constexpr const char* kGateKey = "drawing";
// Lets setEffectiveDrawing find and stop a change that is still waiting.
constexpr int kEffectiveDrawingActionTag = 9101;
// Coverage counts pixels this far inside the canvas and more opaque than the threshold.
constexpr int kMarginX = 100;
constexpr int kMarginY = 200;
constexpr int kCoveredAlpha = 50;

// Two cleared layers are wiped by turns, one per step, across all face models.
bool s_wipeSecond = false;

// Types whose paint builds up: a second coat deepens the first.
bool addsPaint(RenderType type) {
    // Relies on the numeric order of RenderType: 10 to 12 cover eyeliner, eye shadow and mascara,
    // 14 to 17 the blushers and lips, and 13 falls between. For the other types compositeStroke
    // erases the layer under the stroke first, so new paint replaces the old.
    return (type >= RenderEyeLiner && type <= RenderMascara) ||
           (type >= RenderBlusherMatte && type <= RenderLipBlink);
}

void flushRenderer() {
    engine::Director::getInstance()->getRenderer()->render();
}

}  // namespace

int64_t FaceModel::compositeIntervalMs(int64_t frameTimeMs) {
    if (frameTimeMs <= 16) return 100;
    // Integer division makes steps: a 20 ms frame still gives 100, 33 ms gives 500 and 50 ms gives
    // 900, so slow frames composite less often.
    return 100 + (frameTimeMs / 16 - 1) * 400;
}

void FaceModel::setCanvasPen(const std::string& pictureFile, const engine::Vec2& drawingOffset,
                             float size) {
    QelPen* pen = QelPen::create(pictureFile);
    // Without a new pen the canvas keeps the one it has, and the stroke still goes ahead.
    if (pen != nullptr) {
        pen->setPenSize(size);
        _canvas->setPen(pen);
    }
    setDrawingOffset(drawingOffset);
    _penSet = true;
}

void FaceModel::setDrawingOffset(const engine::Vec2& offset) {
    // A scale of zero counts as 1 to avoid dividing by it. An offset of 60 scene units at a scale
    // of 1.5 is kept as 40.
    const float scale = _document->getScaleX() != 0 ? _document->getScaleX() : 1.0f;
    _drawingOffset = offset / scale;
    _canvas->setTouchDrawOffset(_drawingOffset, true);
}

void FaceModel::setCurSpriteImage(QelSprite* sprite) {
    _strokeImage = sprite;
}

void FaceModel::setBeClearedRender(RenderType first, RenderType second) {
    _clearedPair = {first, second};
}

// Both facial types map to the same node. RenderSoot and RenderEyePouch have no entry and give
// null: their layers start painted and are there to be wiped.
QelSprite* FaceModel::getSpriteCloneByRenderType(RenderType type) {
    static const std::pair<RenderType, const char*> kLayerNodes[] = {
        {RenderConditionerWater, "conditionerWater"},
        {RenderFaceMask, "faceMask"},
        {RenderSpaFacial, "facial"},
        {RenderFacial, "facial"},
        {RenderEyeBrow, "eyeBrow"},
        {RenderEyeLiner, "eyeLiner"},
        {RenderEyeShadow, "eyeShadow"},
        {RenderMascara, "mascara"},
        {RenderEyeStyle, "eyeStyle"},
        {RenderBlusherMatte, "blusherMatte"},
        {RenderBlusherBlink, "blusherBlink"},
        {RenderLipMatte, "lipMatte"},
        {RenderLipBlink, "lipBlik"},
        {RenderPaste, "paste"},
    };
    for (const auto& [layerType, name] : kLayerNodes) {
        if (layerType != type) continue;
        QelSprite* picture = subSprite(name);
        if (picture == nullptr) return nullptr;
        auto* copy = dynamic_cast<QelSprite*>(picture->clone(false, true));
        // The layer pictures are hidden; a copy is made to be drawn.
        if (copy != nullptr) copy->setVisible(true);
        return copy;
    }
    return nullptr;
}

// Forgets the tool but leaves the canvas, the layers and _penSet as they are. With RenderNone set,
// the end of a touch bakes nothing and just clears the canvas.
void FaceModel::clearRenderData() {
    _curRenderType = RenderNone;
    _clearedPair = {RenderNone, RenderNone};
    setDrawingOffset(engine::Vec2::ZERO);
    _strokeImage.reset();
}

void FaceModel::setEffectiveDrawing(bool value, float delay) {
    // A waiting change is dropped first, or it would later overwrite this one: after (false, 0.5)
    // then (true, 0), the value stays true.
    stopActionByTag(kEffectiveDrawingActionTag);
    if (delay <= 0) {
        _effectiveDrawing = value;
        return;
    }
    engine::Action* later = engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([this, value] { _effectiveDrawing = value; }));
    later->setTag(kEffectiveDrawingActionTag);
    runAction(later);
}

// --- touches ----------------------------------------------------------------------------------

void FaceModel::doCanvasTouchBegan(engine::Touch* touch) {
    if (touch != nullptr) _canvas->doTouchBegan(touch);
}

void FaceModel::doCanvasTouchMoved(engine::Touch* touch) {
    if (touch == nullptr) return;
    _canvas->doTouchMoved(touch);
    onCanvasTouchMoved(touch);
}

void FaceModel::doCanvasTouchEnded(engine::Touch* touch) {
    _canvas->doTouchEnded(touch);
    // The moves since the last gated step are composited too, or a quick stroke's end
    // would be lost.
    if (_penSet && !isSpaCreamFading()) compositeStroke();
    // Cleared after the last composite, which still needs it; from here update leaves the canvas
    // alone.
    _penSet = false;
    engine::RenderTexture* layer = getRenderByType(_curRenderType);
    // A cleaning stroke has already done its work on the layers, so there is nothing to bake and
    // the canvas is emptied for the next stroke.
    if (!_strokeImage || layer == nullptr) {
        _canvas->clear(0, 0, 0, 0);
        return;
    }
    bakeStroke();
}

void FaceModel::bakeStroke() {
    engine::RenderTexture* layer = getRenderByType(_curRenderType);
    const engine::Vec2 saved = _previewRender->getPosition();
    // In the document the preview sits at the face's centre, but inside the layer's texture the
    // origin is the face's corner. For a canvas of 600 x 800 it is drawn at (300, 400) and then
    // put back.
    _previewRender->setPosition(_canvas->getContentSize().width / 2,
                                _canvas->getContentSize().height / 2);
    layer->begin();
    layer->drawNode(_previewRender);
    layer->end();
    // The draw must be finished before the preview is moved back and cleared, or the stroke could
    // be lost.
    flushRenderer();
    _previewRender->setPosition(saved);
    _previewRender->clear(0, 0, 0, 0);
    if (_curRenderType == RenderSpaFacial) {
        onSpaCreamStrokeEnded();
    } else {
        _canvas->clear(0, 0, 0, 0);
    }
    flushRenderer();
}

// --- the compositing step ---------------------------------------------------------------------

void FaceModel::update(float delta) {
    QelLayer::update(delta);
    if (!_penSet || isSpaCreamFading()) return;
    const auto frameMs =
        static_cast<int64_t>(engine::Director::getInstance()->getDeltaTime() * 1000.0f);
    // Skipping a step loses nothing: the canvas keeps the whole stroke until it ends, and the next
    // step composites all of it.
    if (!QelUtils::canClick(kGateKey, compositeIntervalMs(frameMs))) return;
    compositeStroke();
}

void FaceModel::compositeStroke() {
    ++_compositeCount;
    // Visible for the draws below and hidden again before the method returns.
    _canvas->setVisible(true);
    wipeClearedLayers();
    engine::RenderTexture* layer = getRenderByType(_curRenderType);
    if (layer != nullptr) {
        // Repeated at each step over the whole stroke so far, so half-covered edges fade further
        // every time: at alpha 0.5 the old paint drops to a half, then a quarter.
        if (!addsPaint(_curRenderType)) drawCanvasEffectToRender(layer, _canvas, false);
        // Shows the unfinished stroke at the depth where its paint will be baked.
        _previewRender->setLocalZOrder(layer->getLocalZOrder());
    }
    // The preview is cleared and rebuilt from the whole stroke each time, so paint does not build
    // up within one stroke.
    if (_strokeImage) drawCanvasEffectToRender(_previewRender, _canvas, true, _strokeImage.get());
    // drawCanvasEffectToRender leaves the canvas where the last texture needed it; later touches
    // must find it over the face again.
    _canvas->setPosition(_canvas->getSavedPosition());
    _canvas->setVisible(false);
}

// With two layers only one is wiped per step, which halves the drawing; since the canvas holds the
// whole stroke, the other catches up at the next step. A single layer is wiped every time.
void FaceModel::wipeClearedLayers() {
    engine::RenderTexture* first = getRenderByType(_clearedPair.first);
    engine::RenderTexture* second = getRenderByType(_clearedPair.second);
    if (first != nullptr && second != nullptr) {
        drawCanvasEffectToRender(s_wipeSecond ? second : first, _canvas, false);
        s_wipeSecond = !s_wipeSecond;
    } else if (first != nullptr || second != nullptr) {
        drawCanvasEffectToRender(first != nullptr ? first : second, _canvas, false);
    }
}

void FaceModel::drawCanvasEffectToRender(engine::RenderTexture* layer, QelCanvas* canvas,
                                         bool maskMode, engine::Node* sprite) {
    if (layer == nullptr || canvas == nullptr) return;
    const engine::Vec2 half(layer->getContentSize().width / 2, layer->getContentSize().height / 2);
    // Moves the canvas from face space into the texture's own space. If canvas and layer both sit
    // at (400, 500) and the layer is 600 x 800, the canvas goes to (300, 400), the middle of the
    // texture.
    canvas->setPosition(canvas->getSavedPosition() - layer->getPosition() + half);
    engine::Sprite* stroke = canvas->getRender()->getSprite();
    const engine::BlendFunc normal = stroke->getBlendFunc();
    if (maskMode) {
        layer->beginWithClear(0, 0, 0, 0);
        if (sprite != nullptr) layer->drawNode(sprite);
        // Multiplies what is in the texture by the stroke's alpha and adds none of the stroke's
        // colour: unpainted parts vanish, and alpha 0.5 keeps half.
        stroke->setBlendFunc({GL_ZERO, GL_SRC_ALPHA});
    } else {
        layer->begin();
        // The reverse: the texture keeps one minus the stroke's alpha, so unpainted parts stay and
        // alpha 0.25 leaves three quarters.
        stroke->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    }
    layer->drawNode(canvas);
    layer->end();
    // The draw has to run before the blend function is restored, or it would use the normal one.
    flushRenderer();
    stroke->setBlendFunc(normal);
}

// --- coverage ---------------------------------------------------------------------------------

float FaceModel::getCanvasEffectiveRate(QelCanvas* canvas, std::vector<engine::Vec2>& points) {
    if (canvas == nullptr) return 0.0f;
    engine::Image* image = canvas->getCanvasImageNew();
    if (image == nullptr) return 0.0f;
    const int width = image->getWidth();
    const int height = image->getHeight();
    const int innerWidth = width - 2 * kMarginX;
    const int innerHeight = height - 2 * kMarginY;
    // A canvas no more than 200 wide or 400 high has no inner area; returning 0 here also avoids
    // dividing by zero below.
    if (innerWidth <= 0 || innerHeight <= 0) {
        image->release();
        return 0.0f;
    }
    const unsigned char* pixels = image->getData();
    long counted = 0;
    for (int y = kMarginY; y < height - kMarginY; ++y) {
        // Expects four bytes per pixel with alpha last, in rows without padding.
        const unsigned char* row = pixels + static_cast<size_t>(y) * width * 4;
        for (int x = kMarginX; x < width - kMarginX; ++x) {
            if (row[x * 4 + 3] <= kCoveredAlpha) continue;
            ++counted;
            // Rows count from the top, so y is turned over: row 200 of an 800 high image gives
            // 600. Points are added to what the caller's vector already holds.
            points.emplace_back(static_cast<float>(x), static_cast<float>(height - y));
        }
    }
    // The pixels belong to the image, so it is released only after the last one is read.
    image->release();
    // A canvas of 600 x 800 has an inner area of 400 x 400; 40000 counted pixels out of 160000
    // give 25.
    return static_cast<float>(counted) / (static_cast<float>(innerWidth) * innerHeight) * 100.0f;
}
