#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RenderCommand;

// Commands of one queue, sorted by global z-order with queueing order kept for ties. The
// storage is reused from frame to frame.
class RenderQueue {
public:
    // `snapshot` is the renderer's record of a triangles command's data (or 0).
    void push(RenderCommand* command, uint32_t snapshot = 0);
    void sort();
    void clear();
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }
    RenderCommand* at(size_t index) const { return _entries[index].command; }
    uint32_t snapshotAt(size_t index) const { return _entries[index].snapshot; }

private:
    struct Entry {
        float z;
        uint32_t sequence;
        RenderCommand* command;
        uint32_t snapshot;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
