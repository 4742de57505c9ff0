/*
 * Fills a reusable command with plain pointers; nothing is retained, so vertices and indices must
 * last until queueing.
 */
#include "engine/renderer/TrianglesCommand.h"

namespace engine {

void TrianglesCommand::init(float globalZOrder, Texture2D* texture, GLProgramState* programState,
                            const BlendFunc& blend, const Triangles& triangles,
                            const Mat4& modelView) {
    setGlobalZOrder(globalZOrder);
    _texture = texture;
    _programState = programState;
    _blend = blend;
    _triangles = triangles;
    _modelView = modelView;
    // Cleared so a reused command forgets its previous node's setting.
    _textureTimesColour = false;
}

}  // namespace engine
