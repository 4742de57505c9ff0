/*
 * Keeps a bounded stack of undo steps, each holding layer pictures or a function that restores a
 * choice. A push onto a full stack drops the oldest step. Saved layers are bare pointers, so they
 * must outlive their entries.
 */
#include "game/makeover/MakeupUndoHistory.h"

#include "engine/2d/RenderTexture.h"

void MakeupUndoHistory::pushLayers(const std::vector<engine::RenderTexture*>& layers) {
    Entry entry;
    for (engine::RenderTexture* layer : layers) {
        if (layer == nullptr) continue;
        auto picture = engine::RefPtr<engine::Image>::adopt(layer->newImage(true));
        // Without read-back there is nothing to go back to.
        if (!picture) continue;
        entry.layers.push_back({layer, picture});
    }
    // An entry without pictures would make undo() report success while changing nothing.
    if (!entry.layers.empty()) push(std::move(entry));
}

void MakeupUndoHistory::pushChoice(std::function<void()> restore) {
    Entry entry;
    entry.restore = std::move(restore);
    push(std::move(entry));
}

void MakeupUndoHistory::push(Entry entry) {
    if (_entries.size() == kMaxEntries) _entries.erase(_entries.begin());
    _entries.push_back(std::move(entry));
}

bool MakeupUndoHistory::undo() {
    if (_entries.empty()) return false;
    // The entry leaves the stack before restore runs, so a restore that uses the history finds it
    // consistent.
    Entry entry = std::move(_entries.back());
    _entries.pop_back();
    for (LayerPicture& saved : entry.layers) {
        saved.layer->replaceFromImage(saved.picture.get(), true);
    }
    if (entry.restore) entry.restore();
    return true;
}
