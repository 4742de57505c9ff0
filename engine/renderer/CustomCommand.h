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

    std::function<void()> func;
};

}  // namespace engine
