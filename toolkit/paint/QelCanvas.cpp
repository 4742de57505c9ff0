/*
 * Keeps a drawing in off-screen renders and lets a pen draw strokes into it. The main render holds
 * the picture, the temp render a continuous line in progress, and two pen renders the outer and
 * inner strokes of a double pen. A line runs from beginContinuousLine through pairs of beginDraw
 * and endDraw to endContinuousLine, which copies the temp render into the main one or drops it.
 * The queue mode decides whether strokes are drawn immediately or collected and flushed at the end
 * of each pair.
 */
#include "toolkit/paint/QelCanvas.h"

#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImagePixels.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "platform/QelUtils.h"
#include "toolkit/paint/QelPen.h"
#include "toolkit/paint/QelPenDouble.h"
#include "toolkit/paint/QelRenderQueueMode.h"
#include "toolkit/paint/QelStrokeKeyPoints.h"

namespace {
constexpr const char* kTag = "QelCanvas";
}  // namespace

QelCanvas* QelCanvas::create(float width, float height) {
    return engine::initAndAutorelease(new QelCanvas(), width, height);
}

bool QelCanvas::init(float width, float height) {
    if (!QelLayer::init()) return false;
    // Every snapshot is an image, so the canvas must fit what an image may hold.
    if (!engine::isAcceptedImageSize(static_cast<long long>(width),
                                     static_cast<long long>(height))) {
        engine::logError(kTag, "a canvas of %d x %d is larger than a texture may be",
                         static_cast<int>(width), static_cast<int>(height));
        return false;
    }
    QelUtils::randomize();
    setTouchSwallowsTouches(true);
    setCanvasSize(width, height);
    // setCanvasSize returns nothing, so a failed render shows up here as a missing _mainRender.
    return _mainRender != nullptr;
}

void QelCanvas::setUseRenderQueueMode(bool queued) {
    // The switch lives in QelRenderQueueMode and not in the canvas, so it applies to every canvas
    // at once.
    QelRenderQueueMode::setEnabled(queued);
}
bool QelCanvas::isUseRenderQueueMode() {
    return QelRenderQueueMode::isEnabled();
}

void QelCanvas::flushRenderer() {
    // Works on the director's shared renderer, so it also carries out commands that other nodes
    // have queued so far.
    engine::Director::getInstance()->getRenderer()->render();
}

// --- size and renders ------------------------------------------------------------------------

void QelCanvas::setCanvasSize(float width, float height) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // Compares whole pixels: going from 300 to 300.9 truncates to 300 and changes nothing. A
    // canvas whose main render is missing tries again even at the same size.
    if (w == _width && h == _height && _mainRender != nullptr) return;
    _width = w;
    _height = h;
    _touchRect = engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    setContentSize({static_cast<float>(w), static_cast<float>(h)});
    // Comes after _width and _height are set, because makeRender takes its size from them.
    recreateRender(true);
}

engine::Size QelCanvas::getCanvasSize() const {
    return {static_cast<float>(_width), static_cast<float>(_height)};
}

engine::RenderTexture* QelCanvas::makeRender() {
    engine::RenderTexture* render = engine::RenderTexture::create(_width, _height);
    if (render == nullptr) return nullptr;
    render->getSprite()->getTexture()->setAntiAliasTexParameters();
    // Immediate mode makes the clear happen now, whatever the queue mode is, so the new render
    // starts out transparent.
    render->setImmediateMode(true);
    render->clear(0, 0, 0, 0);
    render->setImmediateMode(false);
    render->setPosition(_width / 2.0f, _height / 2.0f);
    return render;
}

void QelCanvas::replaceRender(engine::RenderTexture*& slot, int zOrder) {
    // Removal can free the old render, so the slot is overwritten straight away. It becomes null
    // when no new render can be made.
    if (slot != nullptr) slot->removeFromParent();
    slot = makeRender();
    if (slot != nullptr) addChild(slot, zOrder);
}

void QelCanvas::recreateRender(bool flipOld) {
    engine::RefPtr<engine::Texture2D> old;
    // Keeps the old texture alive while replaceRender removes the render that owned it.
    if (_mainRender != nullptr) old = _mainRender->getSprite()->getTexture();
    replaceRender(_mainRender, 0);
    if (_mainRender != nullptr && old) {
        engine::Sprite* picture = engine::Sprite::createWithTexture(old.get());
        picture->setFlippedY(flipOld);
        // The old picture goes to the centre of the new size: on a canvas widened from 100 to 200
        // it sits at x = 100.
        picture->setPosition(_width / 2.0f, _height / 2.0f);
        _mainRender->setImmediateMode(true);
        _mainRender->begin();
        _mainRender->drawNode(picture);
        _mainRender->end();
        _mainRender->setImmediateMode(false);
        // Carries out the copy now, while old still holds the texture.
        flushRenderer();
    }
    recreateTempRender();
}

void QelCanvas::createTempRender() {
    if (_tempRender == nullptr) recreateTempRender();
}

void QelCanvas::recreateTempRender() {
    // Does nothing before the canvas has any render. After a resize it gives the temp render the
    // new size as well.
    if (_tempRender == nullptr && _mainRender == nullptr) return;
    replaceRender(_tempRender, kTempZOrder);
    if (_tempRender != nullptr) _tempRender->setVisible(false);
}

void QelCanvas::createPenRender() {
    // The two are created together, so testing the first is enough.
    if (_penRenders[0] == nullptr) recreatePenRender();
}

void QelCanvas::recreatePenRender() {
    for (int i = 0; i < 2; ++i) {
        // The second render lies one z level above the first, so the inner stroke covers the outer
        // one.
        replaceRender(_penRenders[i], kPenRenderZOrder + i);
        if (_penRenders[i] != nullptr) _penRenders[i]->setVisible(false);
    }
}

void QelCanvas::openRender(engine::RenderTexture* render, bool withClear) {
    // Opens a render for drawing and must be matched by closeRender, which ends it and switches
    // immediate mode off again.
    render->setImmediateMode(!QelRenderQueueMode::isEnabled());
    if (withClear) {
        render->beginWithClear(0, 0, 0, 0);
    } else {
        render->begin();
    }
}

void QelCanvas::closeRender(engine::RenderTexture* render) {
    render->end();
    render->setImmediateMode(false);
}

void QelCanvas::clearRender(engine::RenderTexture* render) {
    // An immediate clear would overtake commands still in the queue, and those would then draw
    // onto the cleared render. In queue mode the clear takes its place in the queue instead.
    if (!QelRenderQueueMode::isEnabled()) flushRenderer();
    render->setImmediateMode(!QelRenderQueueMode::isEnabled());
    render->clear(0, 0, 0, 0);
    render->setImmediateMode(false);
}

void QelCanvas::drawRenderInto(engine::RenderTexture* target, engine::RenderTexture* source,
                               bool flip) {
    engine::Sprite* picture = engine::Sprite::createWithTexture(source->getSprite()->getTexture());
    picture->setFlippedY(flip);
    picture->setPosition(target->getContentSize().width / 2, target->getContentSize().height / 2);
    // Immediate mode and the flush make the copy complete on return in both modes, so the caller
    // may hide or clear the source afterwards.
    target->setImmediateMode(true);
    target->begin();
    target->drawNode(picture);
    target->end();
    target->setImmediateMode(false);
    flushRenderer();
}

// --- pen and owner drawing -------------------------------------------------------------------

void QelCanvas::setPen(QelPen* pen) {
    // Setting the same pen again must stop here: removing it could release its last reference
    // before addChild takes it back.
    if (pen == _pen) return;
    if (_pen != nullptr) _pen->removeFromParent();
    _pen = pen;
    if (_pen != nullptr) addChild(_pen, kPenZOrder);
}

bool QelCanvas::penIsDoubleInLine() const {
    return _pen != nullptr && _pen->isDoublePen() && _pen->isDrawContinuousLine();
}

void QelCanvas::beginDraw() {
    _drawTarget = nullptr;
    if (_pen == nullptr) return;
    // A double pen in a line draws into the two pen renders it was given by beginContinuousLine,
    // so _drawTarget stays null and no render is opened here.
    if (penIsDoubleInLine()) {
        for (engine::RenderTexture* render : _penRenders) {
            if (render != nullptr) render->setVisible(true);
        }
    } else {
        // Temp-only and smoothed lines are kept apart from the main render, since they may still
        // be dropped or redrawn when the line ends.
        const bool toTemp =
            (_tempOnly || _smooth) && _pen->isDrawContinuousLine() && _tempRender != nullptr;
        _drawTarget = toTemp ? _tempRender : _mainRender;
        openRender(_drawTarget);
    }
    _pen->beginDraw();
}

void QelCanvas::endDraw() {
    if (_pen == nullptr) return;
    // The reverse of beginDraw: the pen finishes while its render is still open.
    _pen->endDraw();
    if (_drawTarget != nullptr) {
        closeRender(_drawTarget);
        _drawTarget = nullptr;
    } else if (penIsDoubleInLine() && _tempRender != nullptr) {
        // Outer stroke first, then the inner one over it.
        openRender(_tempRender, true);
        for (engine::RenderTexture* render : _penRenders) {
            if (render != nullptr) _tempRender->drawNode(render);
        }
        closeRender(_tempRender);
        for (engine::RenderTexture* render : _penRenders) {
            if (render != nullptr) render->setVisible(false);
        }
    }
    if (QelRenderQueueMode::isEnabled()) {
        // The queued strokes are carried out before the pen starts its batch index over.
        flushRenderer();
        _pen->resetBatchIndex();
    }
}

void QelCanvas::beginDrawWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    beginDraw();
}

void QelCanvas::drawPoint(const engine::Vec2& point) {
    // A point is a line of zero length.
    if (_pen != nullptr) _pen->drawLine(point, point);
}

void QelCanvas::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    if (_pen != nullptr) _pen->drawLine(from, to);
}

void QelCanvas::drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                           const engine::Vec2& p1) {
    if (_pen != nullptr) _pen->drawBezier(p0, c1, c2, p1);
}

void QelCanvas::drawSmoothLine(const std::vector<engine::Vec2>& points, float smoothness) {
    if (_pen != nullptr) _pen->drawSmoothLine(points, smoothness);
}

void QelCanvas::beginContinuousLine(bool useLayers) {
    if (_pen == nullptr) return;
    auto* doublePen = dynamic_cast<QelPenDouble*>(_pen);
    if (doublePen != nullptr) {
        createPenRender();
        // Wipes what the previous line left behind before the pen gets the renders.
        for (engine::RenderTexture* render : _penRenders) clearRender(render);
        doublePen->setPenRender(_penRenders[0], _penRenders[1]);
    }
    if (doublePen != nullptr || !useLayers || _tempOnly || _smooth) {
        createTempRender();
        clearRender(_tempRender);
        _tempRender->setVisible(true);
    }
    // Comes last, once the renders are ready. From here on beginDraw sees a continuous line and
    // chooses its target accordingly.
    _pen->beginDrawContinuousLine();
}

void QelCanvas::endContinuousLine(bool finished) {
    if (_pen == nullptr) return;
    if (_tempRender != nullptr && _tempRender->isVisible()) {
        // A finished smooth line is drawn twice: roughly while the finger moves, then again here
        // from the curve computed out of _touchPoints. Ending and restarting the pen's line makes
        // the second pass a stroke of its own.
        if (finished && _smooth && !_tempOnly) {
            _pen->restorePenColor();
            computeBezierCurveKeyPoint(_touchPoints, _smoothPoints);
            _pen->endDrawContinuousLine();
            _pen->beginDrawContinuousLine();
            // For a double pen the pen renders must be wiped too, because endDraw merges them into
            // the temp render and would bring the rough line back.
            for (engine::RenderTexture* render : _penRenders) {
                if (render != nullptr && _pen->isDoublePen()) clearRender(render);
            }
            clearRender(_tempRender);
            beginDraw();
            drawSmoothLine(_smoothPoints, 0);
            endDraw();
        }
        // A finished temp-only line does not reach the main render. In the other cases, an
        // unfinished temp-only line included, the temp render is copied in before it is hidden.
        if (finished && _tempOnly) {
            _tempRender->setVisible(false);
        } else {
            drawRenderInto(_mainRender, _tempRender, true);
            _tempRender->setVisible(false);
        }
    }
    if (_pen->isPenAutoRotate()) {
        beginDraw();
        _pen->endDrawContinuousLine();
        endDraw();
    } else {
        _pen->endDrawContinuousLine();
    }
    // Takes the pen renders back only after the pen has ended its line, since it may draw into
    // them until then.
    if (auto* doublePen = dynamic_cast<QelPenDouble*>(_pen))
        doublePen->setPenRender(nullptr, nullptr);
}

void QelCanvas::drawSprite(engine::Sprite* sprite, const engine::Vec2& position) {
    if (sprite == nullptr) return;
    // Changes the caller's sprite. It goes straight into the main render and is drawn by the time
    // this returns.
    sprite->setPosition(position);
    _mainRender->setImmediateMode(true);
    _mainRender->begin();
    _mainRender->drawNode(sprite);
    _mainRender->end();
    _mainRender->setImmediateMode(false);
    flushRenderer();
}

void QelCanvas::beginRenderVisit() {
    // Whatever is drawn until endRenderVisit lands in the main render, so the two calls must come
    // in pairs.
    openRender(_mainRender);
}

void QelCanvas::endRenderVisit() {
    closeRender(_mainRender);
    if (QelRenderQueueMode::isEnabled()) flushRenderer();
}

void QelCanvas::clear(float r, float g, float b, float a) {
    // Flushes first for the same reason as clearRender; it affects the main render alone.
    if (!QelRenderQueueMode::isEnabled()) flushRenderer();
    _mainRender->setImmediateMode(!QelRenderQueueMode::isEnabled());
    _mainRender->clear(r, g, b, a);
    _mainRender->setImmediateMode(false);
}

void QelCanvas::clearWithRandomColor() {
    if (!_randomColours.empty()) {
        const engine::Color3B& c = _randomColours[static_cast<size_t>(
            QelUtils::randomInt(static_cast<long>(_randomColours.size())))];
        // Turns bytes into the range 0 to 1, for example 51 into 0.2.
        clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        return;
    }
    auto unit = [] { return static_cast<float>(drand48()); };
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be unspecified.
    const float r = unit();
    const float g = unit();
    const float b = unit();
    clear(r, g, b, 1.0f);
}
