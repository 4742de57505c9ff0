#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"

namespace engine {
class RenderTexture;
}

// What the makeup scene can take back: before each stroke the pictures of the layers it may
// change, before each choice a way to put the old choice back. Entries made before the
// scene's entry never exist, so undo cannot reach past it.
class MakeupUndoHistory {
public:
    static constexpr size_t kMaxEntries = 12;

    // Keeps the pictures of the layers (null layers are skipped).
    void pushLayers(const std::vector<engine::RenderTexture*>& layers);
    void pushChoice(std::function<void()> restore);
    // Puts the last entry back; false when there is none.
    bool undo();
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }
    void clear() { _entries.clear(); }

private:
    struct LayerPicture {
        engine::RenderTexture* layer = nullptr;
        engine::RefPtr<engine::Image> picture;
    };
    struct Entry {
        std::vector<LayerPicture> layers;
        std::function<void()> restore;
    };
    void push(Entry entry);

    std::vector<Entry> _entries;
};
