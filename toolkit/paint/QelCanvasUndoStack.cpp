/*
 * Keeps canvas snapshots in a bounded queue that drops from the old end and pops from the new one.
 */
#include "toolkit/paint/QelCanvasUndoStack.h"

bool QelCanvasUndoStack::push(engine::RefPtr<engine::Image> image) {
    bool dropped = false;
    // A loop, since setMaxCount does not trim: with 10 stored and a limit lowered to 4, this drops
    // 7 before adding one.
    while (_images.size() >= _maxCount) {
        _images.pop_front();
        dropped = true;
    }
    _images.push_back(std::move(image));
    return dropped;
}

engine::RefPtr<engine::Image> QelCanvasUndoStack::pop() {
    if (_images.empty()) return {};
    engine::RefPtr<engine::Image> newest = std::move(_images.back());
    _images.pop_back();
    return newest;
}
