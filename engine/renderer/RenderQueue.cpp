#include "engine/renderer/RenderQueue.h"

#include <algorithm>

#include "engine/renderer/RenderCommand.h"

namespace engine {

void RenderQueue::push(RenderCommand* command, uint32_t snapshot) {
    _entries.push_back(
        {command->getGlobalZOrder(), static_cast<uint32_t>(_entries.size()), command, snapshot});
}

void RenderQueue::sort() {
    // std::sort on (z, sequence) is a stable order without the buffer std::stable_sort takes.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        return a.z < b.z || (a.z == b.z && a.sequence < b.sequence);
    });
}

void RenderQueue::clear() {
    _entries.clear();
}

}  // namespace engine
