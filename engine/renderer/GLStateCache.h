#pragma once

#include <GLES2/gl2.h>

#include "engine/renderer/BlendFunc.h"

namespace engine {

// Remembers the last program, textures and blend function given to GL so that batches do
// not repeat state changes. Everything that binds these goes through here; code that
// touches GL behind its back calls invalidate().
class GLStateCache {
public:
    static constexpr int kMaxTextureUnits = 8;

    static void useProgram(GLuint program);
    static void bindTexture2D(GLuint texture) { bindTexture2DN(0, texture); }
    static void bindTexture2DN(int unit, GLuint texture);
    // Forgets a deleted texture so a new one with the same name is bound again.
    static void deleteTexture(GLuint texture);
    static void deleteProgram(GLuint program);
    // DISABLE turns blending off.
    static void blendFunc(const BlendFunc& blend);
    static void invalidate();
};

}  // namespace engine
