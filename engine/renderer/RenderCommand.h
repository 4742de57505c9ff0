#pragma once

#include <cstdint>

namespace engine {

// Something the renderer executes. Commands are members of the nodes that issue them and
// are re-initialised every frame; the renderer only keeps pointers until the frame ends.
class RenderCommand {
public:
    enum class Type { Unknown, Triangles, Quad, Custom, Group };

    virtual ~RenderCommand() = default;

    Type getType() const { return _type; }
    // Drawing order across the scene; equal values keep their queueing order.
    float getGlobalZOrder() const { return _globalZOrder; }

protected:
    explicit RenderCommand(Type type) : _type(type) {}
    void setGlobalZOrder(float z) { _globalZOrder = z; }

private:
    Type _type;
    float _globalZOrder = 0.0f;
};

}  // namespace engine
