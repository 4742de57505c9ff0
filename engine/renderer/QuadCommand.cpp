/*
 * Turns an array of quads into a triangles command by viewing it as a flat run of vertices, four
 * to a quad, and pointing each command at one index pattern that is built on first use.
 */
#include "engine/renderer/QuadCommand.h"

#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// 0 1 2 / 3 2 1 for every quad (tl bl tr br), built once for the largest command.
const std::vector<uint16_t>& sharedQuadIndices() {
    static const std::vector<uint16_t> indices = [] {
        std::vector<uint16_t> pattern(QuadCommand::kMaxQuads * 6);
        // The last quad, 16383, starts at vertex 65532, so its highest index is 65535, the largest
        // value a uint16 holds.
        for (size_t q = 0; q < QuadCommand::kMaxQuads; ++q) {
            auto base = static_cast<uint16_t>(q * 4);
            uint16_t* out = &pattern[q * 6];
            out[0] = base;
            out[1] = base + 1;
            out[2] = base + 2;
            out[3] = base + 3;
            out[4] = base + 2;
            out[5] = base + 1;
        }
        return pattern;
    }();
    return indices;
}

}  // namespace

void QuadCommand::init(float globalZOrder, Texture2D* texture, GLProgramState* programState,
                       const BlendFunc& blend, const V3F_C4B_T2F_Quad* quads, size_t quadCount,
                       const Mat4& modelView) {
    if (quadCount > kMaxQuads) {
        logWarning("QuadCommand", "%zu quads in one command; drawing the first %zu", quadCount,
                   kMaxQuads);
        quadCount = kMaxQuads;
    }
    Triangles triangles;
    // Relies on the four corners of a quad lying one after another from tl, with no gap before the
    // next quad.
    triangles.verts = quads ? &quads->tl : nullptr;
    // Null quads give zero counts, and Renderer::takeSnapshot then drops the command.
    triangles.vertCount = quads ? quadCount * 4 : 0;
    triangles.indices = sharedQuadIndices().data();
    triangles.indexCount = quads ? quadCount * 6 : 0;
    TrianglesCommand::init(globalZOrder, texture, programState, blend, triangles, modelView);
}

}  // namespace engine
