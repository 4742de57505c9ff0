#pragma once

#include "engine/renderer/RenderCommand.h"

namespace engine {

class CustomCommand;

// Stands in its parent queue for a queue of its own (a render texture's drawing), which
// is executed in its place between the optional `before` and `after` commands. The
// renderer owns and recycles these; nodes open them through Renderer::pushGroup.
class GroupCommand : public RenderCommand {
public:
    explicit GroupCommand(int renderQueueId)
        : RenderCommand(Type::Group), _renderQueueId(renderQueueId) {}

    void init(float globalZOrder, const CustomCommand* before, const CustomCommand* after,
              bool immediate) {
        setGlobalZOrder(globalZOrder);
        _before = before;
        _after = after;
        _immediate = immediate;
    }

    int getRenderQueueId() const { return _renderQueueId; }
    const CustomCommand* getBefore() const { return _before; }
    const CustomCommand* getAfter() const { return _after; }
    bool isImmediate() const { return _immediate; }

private:
    int _renderQueueId;
    const CustomCommand* _before = nullptr;
    const CustomCommand* _after = nullptr;
    bool _immediate = false;
};

}  // namespace engine
