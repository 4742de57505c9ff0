#pragma once

#include <cstdint>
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

    // A command that only sets up how the drawing after it lands (a clip), does nothing
    // else, and may run more than once a frame. With every custom command of a frame
    // repeatable, a frame that keeps its pixels redraws only what changed. `stateKey` is
    // what its effect depends on, set by the owner as it queues the command.
    bool repeatable = false;
    uint64_t stateKey = 0;
};

}  // namespace engine
