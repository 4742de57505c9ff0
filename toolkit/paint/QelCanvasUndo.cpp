/*
 * Keeps the undo history of a canvas and copies its picture out to images or other canvases.
 * pushUndo stores a snapshot of the main render, and undo pops the newest one and writes it back;
 * there is no redo, as the popped snapshot is released afterwards. Changes to the history are
 * reported through doEventUndoChanged. clone builds a new canvas and uses cloneTo for the picture
 * and the pen.
 */
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "toolkit/paint/QelCanvas.h"
#include "toolkit/paint/QelPen.h"

// Turning undo off drops only this canvas's reference, so a shared stack lives on with its other
// holders. A shared stack keeps its snapshots but takes the new limit for all its users, while a
// stack already held is emptied. No event is sent in any of these cases.
void QelCanvas::setEnableUndo(bool enable, int maxCount, QelCanvasUndoStack* sharedStack) {
    if (!enable) {
        _undo.reset();
        return;
    }
    const size_t room = static_cast<size_t>(maxCount < 1 ? 1 : maxCount);
    if (sharedStack != nullptr) {
        _undo = sharedStack;
    } else if (_undo) {
        _undo->clear();
    } else {
        _undo = engine::makeRef<QelCanvasUndoStack>(room);
    }
    _undo->setMaxCount(room);
}

void QelCanvas::pushUndo() {
    if (!_undo) return;
    // adopt takes over the reference that newImage hands out, so no release is needed here. The
    // false argument matches the one in undo, so the picture goes back the way it was read.
    auto snapshot = engine::RefPtr<engine::Image>::adopt(_mainRender->newImage(false));
    if (!snapshot) {
        engine::logDebug("QelCanvas", "get render image failed.");
        return;
    }
    const bool dropped = _undo->push(std::move(snapshot));
    doEventUndoChanged(dropped ? UndoPushedDropFirst : UndoPushed);
}

bool QelCanvas::undo() {
    if (!isUndoAble()) return false;
    engine::RefPtr<engine::Image> snapshot = _undo->pop();
    _mainRender->replaceFromImage(snapshot.get(), false);
    _mainRender->getSprite()->getTexture()->setAntiAliasTexParameters();
    doEventUndoChanged(UndoApplied);
    return true;
}

void QelCanvas::clearUndo(bool notify) {
    if (_undo) _undo->clear();
    // The event goes out even when undo is off or the stack was already empty.
    if (notify) doEventUndoChanged(UndoCleared);
}

void QelCanvas::doEventUndoChanged(CanvasUndoType type) {
    if (_onUndoChanged) _onUndoChanged(this, type);
}

// --- read-back and copies --------------------------------------------------------------------

engine::Sprite* QelCanvas::getCanvasSprite() const {
    return _mainRender != nullptr ? _mainRender->getSprite() : nullptr;
}

engine::Image* QelCanvas::getCanvasImageNew() {
    return _mainRender->newImage(true);
}

bool QelCanvas::readCanvasImage(engine::Image* image) {
    return _mainRender->readIntoImage(image, true);
}

void QelCanvas::cloneTo(QelCanvas* other) {
    if (other == nullptr || other == this) return;
    engine::RenderTexture* target = other->getRender();
    // The clear runs in immediate mode, so the old picture is gone before the copy is drawn over
    // it.
    target->setImmediateMode(true);
    target->clear(0, 0, 0, 0);
    target->setImmediateMode(false);
    drawRenderInto(target, _mainRender, true);
    // The other canvas gets its own pen, or none, so later pen changes on one do not reach the
    // other.
    other->setPen(_pen != nullptr ? _pen->clone() : nullptr);
}

QelBase* QelCanvas::clone(bool copyCallbacks, bool copyChildren) {
    QelCanvas* copy = create(static_cast<float>(_width), static_cast<float>(_height));
    if (copy == nullptr) return nullptr;
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyCallbacks);
    cloneTo(copy);
    copy->setTouchDrawEnabled(_touchDrawEnabled, _tempOnly, _smooth, _pointOnly);
    copy->setTouchDrawOffset(_touchOffset, _offsetInNodeSpace);
    copy->setTouchDrawFlipY(_flipY);
    copy->setTouchDrawOutside(_touchDrawOutside);
    copy->setCustomizeTouchRect(_touchRect);
    // The copy starts with an empty stack of its own with the same limit, even if this canvas uses
    // a shared one; snapshots are not copied.
    if (_undo) copy->setEnableUndo(true, static_cast<int>(_undo->maxCount()));
    if (copyCallbacks) {
        copy->_onBegan = _onBegan;
        copy->_onBeganAfter = _onBeganAfter;
        copy->_onDrawing = _onDrawing;
        copy->_onEnd = _onEnd;
        copy->_onUndoChanged = _onUndoChanged;
    }
    cloneSubNodes(this, copy, copyCallbacks, copyChildren);
    return copy;
}
