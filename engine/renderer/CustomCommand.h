#pragma once

#include <functional>

#include "engine/renderer/RenderCommand.h"

namespace engine {

// Runs a function in drawing order (after everything queued before it has been drawn).
// Set `func` once (it usually captures the owning node); re-init the z-order per frame.
class CustomCommand : public RenderCommand {
public:
    CustomCommand() : RenderCommand(Type::Custom) {}

    void init(float globalZOrder) { setGlobalZOrder(globalZOrder); }
    void execute() const {
        if (func) func();
    }

    // Called instead of `func` for a command the renderer drops unexecuted (it is destroyed
    // with the command still queued), so owners can undo what queueing did.
    void dropUnexecuted() const {
        if (discard) discard();
    }

    std::function<void()> func;
    std::function<void()> discard;
};

}  // namespace engine
