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

// Indexed triangles in the node's space. The renderer copies them into world space when
// they are queued and merges consecutive runs with the same texture, program state and
// blend function into one draw call; the program sees u_PMatrix = u_MVPMatrix = projection.
class TrianglesCommand : public RenderCommand {
public:
    struct Triangles {
        const V3F_C4B_T2F* verts = nullptr;
        const uint16_t* indices = nullptr;
        size_t vertCount = 0;
        size_t indexCount = 0;
    };

    TrianglesCommand() : RenderCommand(Type::Triangles) {}

    // `texture` may be null for untextured programs. The data is read when the command is
    // queued (Renderer::addCommand).
    void init(float globalZOrder, Texture2D* texture, GLProgramState* programState,
              const BlendFunc& blend, const Triangles& triangles, const Mat4& modelView);

    Texture2D* getTexture() const { return _texture; }
    GLProgramState* getGLProgramState() const { return _programState; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    const Triangles& getTriangles() const { return _triangles; }
    const Mat4& getModelView() const { return _modelView; }
    // Set after init() by nodes whose program outputs texture times vertex colour (vertex
    // colour alone without a texture). The renderer may then draw opaque textures with
    // opaque colours unblended, and leave out transparent texels.
    void setTextureTimesColour(bool plain) { _textureTimesColour = plain; }
    bool isTextureTimesColour() const { return _textureTimesColour; }

protected:
    explicit TrianglesCommand(Type type) : RenderCommand(type) {}

    Texture2D* _texture = nullptr;
    GLProgramState* _programState = nullptr;
    BlendFunc _blend;
    Triangles _triangles;
    Mat4 _modelView;
    bool _textureTimesColour = false;
};

}  // namespace engine
