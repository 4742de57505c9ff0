/*
 * Lays copies of a brush sprite at even spacing along line segments. A draw call opens a bracket,
 * _drawLine walks the segment, and each stamp picks a sprite, varies its look and goes to the
 * renderer. The point of the last stamp and the stroke-start flag are shared by all segments, so
 * spacing continues from one segment to the next until an outermost bracket resets them. A
 * continuous line holds such a bracket open across many draws, and must be begun before those
 * draws and ended after them.
 */
#include "toolkit/paint/QelPen.h"

#include <cmath>
#include <random>

#include "engine/2d/RenderTexture.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "platform/QelUtils.h"
#include "toolkit/paint/QelRenderQueueMode.h"

namespace {

constexpr const char* kTag = "QelPen";

// Guards _drawLine: an infinite distance would keep its loop running for ever, and a NaN stored as
// the last point would spoil the rest of the stroke.
bool isFinitePoint(const engine::Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The renderer copies each quad when it is queued, so a full list may start over safely;
// the cap only bounds the memory a stray, very long line could take.
constexpr size_t kMaxStampSprites = 1024;

// Uniform in [0, 1) from 24 random bits; one generator for all pens so runs are reproducible.
float randomUnit() {
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    static std::mt19937 generator;
    return static_cast<float>(generator() >> 8) / 16777216.0f;
}

}  // namespace

QelPen* QelPen::create(const std::string& pictureFile) {
    return engine::initAndAutorelease(new QelPen(), &QelPen::initWithFile, pictureFile);
}

bool QelPen::initWithFile(const std::string& pictureFile) {
    if (!Node::init()) return false;
    QelPenSprite* sprite = QelPenSprite::create(pictureFile);
    if (!sprite) {
        engine::logError(kTag, "no brush picture '%s'", pictureFile.c_str());
        return false;
    }
    _pictureFile = pictureFile;
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _mainSprite = sprite;
    // The main sprite is entry 0, so setters that loop over the list reach it too, and the first
    // queued stamp uses it.
    _stampSprites.push_back(_mainSprite);
    return true;
}

QelPenSprite* QelPen::getStampSprite(size_t index) const {
    return index < _stampSprites.size() ? _stampSprites[index].get() : nullptr;
}

// --- brackets -------------------------------------------------------------------------------

void QelPen::beginDrawStep() {
    if (_drawNesting == 0) {
        _lastPoint = engine::Vec2(kNoPoint, kNoPoint);
        _strokeStart = true;
    }
    ++_drawNesting;
}

void QelPen::endDrawStep() {
    // An unmatched end is ignored; a negative count would keep the next outermost begin from
    // starting a new stroke.
    if (_drawNesting > 0) --_drawNesting;
}

void QelPen::beginDraw() {
    beginDrawStep();
    if (!_continuousLine || !_continuousLineRender) return;
    // Nested draws (a smooth line's pieces) keep the render open once.
    if (_openRenderDepth++ > 0) return;
    // Holding the opened render here lets endDraw close the same one even if the setter swaps the
    // render in between.
    _openRender = _continuousLineRender;
    _openRender->setImmediateMode(!QelRenderQueueMode::isEnabled());
    _openRender->begin();
}

void QelPen::endDraw() {
    if (_openRenderDepth > 0 && --_openRenderDepth == 0) {
        _openRender->end();
        _openRender->setImmediateMode(false);
        _openRender.reset();
    }
    endDrawStep();
}

void QelPen::beginDrawContinuousLine() {
    _continuousLine = true;
    _autoRotateStartPending = _autoRotate;
    // Dropping any nesting left over forces beginDrawStep to reset the stroke. The count then
    // stays at 1 or more, so the draws inside the line do not reset it again.
    _drawNesting = 0;
    beginDrawStep();
}

void QelPen::endDrawContinuousLine() {
    if (_autoRotateStartPending) {
        // A tap with an auto-rotating pen has not stamped yet: give it its one stamp.
        auto a = static_cast<float>(QelUtils::randomInt(10));
        auto b = static_cast<float>(QelUtils::randomInt(10));
        // _continuousLine must still be set here, or beginDraw would not open the line's own
        // render for this stamp.
        beginDraw();
        _visitSprite(_lastPoint, _lastPoint, _lastPoint + engine::Vec2(a, b));
        endDraw();
        _autoRotateStartPending = false;
    }
    _continuousLine = false;
    endDrawStep();
}

void QelPen::setDrawContinuousLineRender(engine::RenderTexture* render) {
    _continuousLineRender = render;
}

engine::RenderTexture* QelPen::getDrawContinuousLineRender() const {
    return _continuousLineRender.get();
}

void QelPen::drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    beginDraw();
    _drawLine(from, to);
    endDraw();
}

// --- stamping -------------------------------------------------------------------------------

bool QelPen::_drawLine(const engine::Vec2& from, const engine::Vec2& to) {
    if (!isFinitePoint(from) || !isFinitePoint(to)) {
        engine::logWarning(kTag, "a line to a point that is not finite is not drawn");
        return false;
    }
    // Only a stroke's first segment starts at `from`; later ones start at the last stamp. With
    // step 10, a line from 0 to 25 stamps at 0, 10 and 20, and a following line to 32 stamps at
    // 30.
    if (_strokeStart) _lastPoint = from;
    const engine::Vec2 start = _lastPoint;
    const float dist = start.distance(to);
    const auto step = static_cast<float>(_drawStep);
    if (dist < step) {
        if (!_strokeStart) return false;  // the distance carries into the next segment
        // A first segment shorter than a step gives one stamp, at its end. An auto-rotating pen
        // waits, as it has no reliable direction yet.
        if (!_autoRotate) _visitSprite(to, start, to);
        _lastPoint = to;
        _strokeStart = false;
        return true;
    }
    float offset = (_strokeStart && !_autoRotate) ? 0.0f : step;
    while (offset <= dist) {
        // dist is at least one step here, and a step is at least 1, so the division never meets
        // zero. `start` is a copy because _lastPoint moves inside the loop.
        engine::Vec2 p = start + (to - start) * (offset / dist);
        if (_autoRotateStartPending) {
            // The held-back first stamp goes down now, turned toward the first spaced point.
            _visitSprite(start, start, p);
            _autoRotateStartPending = false;
        }
        _visitSprite(p, _lastPoint, p);
        _lastPoint = p;
        offset += step;
    }
    _strokeStart = false;
    return true;
}

void QelPen::_visitSprite(const engine::Vec2& position, const engine::Vec2& from,
                          const engine::Vec2& toward) {
    QelPenSprite* sprite = chooseStampSprite();
    sprite->setPosition(position);
    applyStampVariation(*sprite, from, toward);
    sprite->stampInto(engine::Director::getInstance()->getRenderer());
}

QelPenSprite* QelPen::chooseStampSprite() {
    if (!QelRenderQueueMode::isEnabled()) return _mainSprite.get();
    // The index starts at -1, so the first stamp takes sprite 0. It grows by one each time, so it
    // is never more than one past the list's end.
    if (static_cast<size_t>(++_batchIndex) >= kMaxStampSprites) _batchIndex = 0;
    if (static_cast<size_t>(_batchIndex) >= _stampSprites.size()) {
        QelPenSprite* copy = makeBatchSprite();
        if (!copy) {
            // Stepping back lets the next stamp try again to make this copy.
            --_batchIndex;
            return _mainSprite.get();
        }
        _stampSprites.push_back(copy);
    }
    return _stampSprites[static_cast<size_t>(_batchIndex)].get();
}

QelPenSprite* QelPen::makeBatchSprite() const {
    QelPenSprite* copy = QelPenSprite::createWithTexture(_mainSprite->getTexture());
    if (!copy) return nullptr;
    // Colour, rotation and scale are left out because applyStampVariation sets them for each
    // stamp; opacity and blending are not set there and must be copied.
    copy->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    copy->setOpacity(_mainSprite->getOpacity());
    copy->setBlendFunc(_mainSprite->getBlendFunc());
    return copy;
}

void QelPen::applyStampVariation(QelPenSprite& sprite, const engine::Vec2& from,
                                 const engine::Vec2& toward) {
    // Start from the pen's settings, so the last stamp's variation never sticks.
    engine::Color3B color = _penColor;
    // Random colour wins over the gradient, which then does not advance.
    if (_randomColorEveryPoint) {
        color = getPenRandomColor();
    } else if (_smoothColorEveryPoint) {
        color = getNextSmoothPenColor();
    }
    sprite.setColor(color);

    float rotation = _penRotation;
    if (_randomRotate && _maxRandomAngle > 0) {
        // With a maximum of 30, a draw of 0 gives 30 and a draw of 59 gives -29. A maximum of 0
        // falls through to auto-rotation or the fixed angle.
        rotation = static_cast<float>(_maxRandomAngle - QelUtils::randomInt(2L * _maxRandomAngle));
    } else if (_autoRotate) {
        rotation = -QelUtils::radianToDegree(QelUtils::twoPointRadianNormal(toward, from));
    }
    sprite.setRotation(rotation);

    float scale = _penScale;
    if (_minSize != _maxSize) scale = _minSize + randomUnit() * (_maxSize - _minSize);
    sprite.setScale(scale);
}
