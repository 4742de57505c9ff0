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
    void push(RenderCommand* command);
    void sort();
    void clear();
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }
    RenderCommand* at(size_t index) const { return _entries[index].command; }

private:
    struct Entry {
        float z;
        uint32_t sequence;
        RenderCommand* command;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
