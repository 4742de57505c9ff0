/*
 * Turns touches into pen strokes. touchBegan, touchMoved and touchEnded do the checks and hand
 * over to doTouchBegan, doTouchMoved and doTouchEnded, which an owner can also call directly. A
 * stroke opens with beginContinuousLine and closes with endContinuousLine, and _lastPoint carries
 * the end of one segment to the start of the next, so the calls must come in the order began,
 * moved, ended.
 */
#include "engine/event/Touch.h"
#include "toolkit/paint/QelCanvas.h"
#include "toolkit/paint/QelPen.h"

void QelCanvas::setTouchDrawEnabled(bool enabled, bool tempOnly, bool smooth, bool pointOnly) {
    _touchDrawEnabled = enabled;
    _tempOnly = tempOnly;
    _smooth = smooth;
    _pointOnly = pointOnly;
}

void QelCanvas::setTouchDrawOffset(const engine::Vec2& offset, bool offsetInNodeSpace) {
    _touchOffset = offset;
    _offsetInNodeSpace = offsetInNodeSpace;
}

// A node-space offset is added in canvas units, the other kind before conversion: on a canvas
// scaled by 2, an offset of 10 gives 10 or 5 canvas units. The flip comes last and so mirrors the
// offset too; with a height of 600, y 100 becomes 500.
engine::Vec2 QelCanvas::touchPoint(engine::Touch* touch) const {
    engine::Vec2 point = _offsetInNodeSpace
                             ? convertToNodeSpace(touch->getLocation()) + _touchOffset
                             : convertToNodeSpace(touch->getLocation() + _touchOffset);
    if (_flipY) point.y = static_cast<float>(_height) - point.y;
    return point;
}

void QelCanvas::onEnter() {
    QelLayer::onEnter();
    addTouchEventListener(true, false);
}

void QelCanvas::onExit() {
    removeTouchEventListener();
    QelLayer::onExit();
}

bool QelCanvas::touchBegan(engine::Touch* touch, engine::Event* event) {
    // A stroke in progress refuses a second touch, so two fingers cannot mix their points in
    // _lastPoint.
    if (!_touchDrawEnabled || !isEnabled() || _touchDrawing) return false;
    if (!_touchDrawOutside && !_touchRect.containsPoint(touchPoint(touch))) return false;
    QelLayer::touchBegan(touch, event);
    doTouchBegan(touch);
    return true;
}

void QelCanvas::touchMoved(engine::Touch* touch, engine::Event* event) {
    if (!_touchDrawEnabled) return;
    QelLayer::touchMoved(touch, event);
    doTouchMoved(touch);
}

void QelCanvas::touchEnded(engine::Touch* touch, engine::Event* event) {
    if (!_touchDrawEnabled) return;
    QelLayer::touchEnded(touch, event);
    doTouchEnded(touch);
}

void QelCanvas::doTouchBegan(engine::Touch* touch) {
    if (_pen == nullptr) return;
    _touchDrawing = true;
    const engine::Vec2 point = touchPoint(touch);
    if (_onBegan) _onBegan(this, touch);
    // The snapshot must precede the first stamp, so that one undo takes back the whole stroke.
    if (isEnableUndo()) pushUndo();
    _lastPoint = point;
    if (_smooth) {
        _touchPoints.clear();
        _smoothPoints.clear();
        _touchPoints.push_back(point);
        _pen->backupPenColor();
    }
    beginContinuousLine(true);
    beginDraw();
    drawPoint(_lastPoint);
    endDraw();
    if (_onBeganAfter) _onBeganAfter(this, touch);
}

void QelCanvas::doTouchMoved(engine::Touch* touch) {
    if (_pen == nullptr || _pointOnly) return;
    const engine::Vec2 point = touchPoint(touch);
    if (_smooth) {
        // _lastPoint stays put on a refused move, so short moves add up: two steps of 3 in one
        // direction draw a single segment of 6.
        if (point.distance(_lastPoint) < kSmoothMinMove) return;
        _touchPoints.push_back(point);
    }
    beginDraw();
    drawLine(_lastPoint, point);
    endDraw();
    _lastPoint = point;
    if (_onDrawing) _onDrawing(this, touch);
}

void QelCanvas::doTouchEnded(engine::Touch* touch) {
    if (_pen == nullptr) return;
    endContinuousLine(true);
    if (_onEnd) _onEnd(this, touch);
    // Reset after _onEnd, so the callback still sees isTouchDrawing() as true.
    _touchDrawing = false;
}
