#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Mat4.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/RenderCommand.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class GLProgramState;
class Texture2D;

// Indexed triangles in the node's space. Consecutive commands with the same texture,
// program state and blend function are merged into one draw call; the renderer moves the
// vertices into world space on the CPU, so the program sees u_PMatrix = u_MVPMatrix =
// projection.
class TrianglesCommand : public RenderCommand {
public:
    struct Triangles {
        const V3F_C4B_T2F* verts = nullptr;
        const uint16_t* indices = nullptr;
        size_t vertCount = 0;
        size_t indexCount = 0;
    };

    TrianglesCommand() : RenderCommand(Type::Triangles) {}

    // `texture` may be null for untextured programs. The data must stay valid until the
    // renderer has run.
    void init(float globalZOrder, Texture2D* texture, GLProgramState* programState,
              const BlendFunc& blend, const Triangles& triangles, const Mat4& modelView);

    Texture2D* getTexture() const { return _texture; }
    GLProgramState* getGLProgramState() const { return _programState; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    const Triangles& getTriangles() const { return _triangles; }
    const Mat4& getModelView() const { return _modelView; }
    // Equal ids can share a draw call.
    bool sameMaterialAs(const TrianglesCommand& other) const {
        return _texture == other._texture && _programState == other._programState &&
               _blend == other._blend;
    }

protected:
    explicit TrianglesCommand(Type type) : RenderCommand(type) {}

    Texture2D* _texture = nullptr;
    GLProgramState* _programState = nullptr;
    BlendFunc _blend;
    Triangles _triangles;
    Mat4 _modelView;
};

}  // namespace engine
