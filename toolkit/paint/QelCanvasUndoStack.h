#pragma once

#include <cstddef>
#include <deque>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"

// Snapshots of a canvas picture, oldest first, at most `maxCount` of them. A stack may be
// shared by several canvases (the face layers share one), hence a counted object.
class QelCanvasUndoStack : public engine::Ref {
public:
    explicit QelCanvasUndoStack(size_t maxCount) : _maxCount(maxCount < 1 ? 1 : maxCount) {}

    size_t maxCount() const { return _maxCount; }
    void setMaxCount(size_t maxCount) { _maxCount = maxCount < 1 ? 1 : maxCount; }
    size_t size() const { return _images.size(); }
    bool empty() const { return _images.empty(); }

    // Answers whether the oldest snapshot was dropped to make room.
    bool push(engine::RefPtr<engine::Image> image);
    engine::RefPtr<engine::Image> pop();
    void clear() { _images.clear(); }

private:
    size_t _maxCount;
    std::deque<engine::RefPtr<engine::Image>> _images;
};
