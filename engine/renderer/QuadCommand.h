#pragma once

#include "engine/renderer/TrianglesCommand.h"

namespace engine {

// Quads drawn with the shared quad index pattern (0 1 2, 3 2 1 per quad).
class QuadCommand : public TrianglesCommand {
public:
    // Most quads one command may hold (uint16 indices within one batch).
    static constexpr size_t kMaxQuads = 16384;

    QuadCommand() : TrianglesCommand(Type::Quad) {}

    // `quads` is read when the command is queued. More than kMaxQuads are cut off
    // with a log line.
    void init(float globalZOrder, Texture2D* texture, GLProgramState* programState,
              const BlendFunc& blend, const V3F_C4B_T2F_Quad* quads, size_t quadCount,
              const Mat4& modelView);
    size_t getQuadCount() const { return _triangles.vertCount / 4; }
};

}  // namespace engine
