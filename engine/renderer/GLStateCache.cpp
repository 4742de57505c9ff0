/*
 * Filters out redundant GL calls by comparing each request with one static record of what was set
 * last. A request that matches returns early; otherwise the record and GL are changed together. A
 * GL call that bypasses these functions leaves the record stale until invalidate resets it.
 */
#include "engine/renderer/GLStateCache.h"

#include <array>

namespace engine {

namespace {

struct CachedState {
    GLuint program = 0;
    // Matches no real unit, so the first bind after a reset reaches GL even when the zeroed names
    // below happen to equal the request.
    int activeUnit = -1;
    std::array<GLuint, GLStateCache::kMaxTextureUnits> textures{};
    bool blendKnown = false;
    BlendFunc blend;
};

CachedState& state() {
    static CachedState cached;
    return cached;
}

}  // namespace

void GLStateCache::useProgram(GLuint program) {
    if (state().program == program) return;
    state().program = program;
    glUseProgram(program);
}

void GLStateCache::bindTexture2DN(int unit, GLuint texture) {
    CachedState& s = state();
    bool cacheable = unit >= 0 && unit < kMaxTextureUnits;
    // The unit must be the active one as well, so that after an early return further texture calls
    // still act on the texture asked for.
    if (cacheable && s.textures[unit] == texture && s.activeUnit == unit) return;
    if (s.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        s.activeUnit = unit;
    }
    if (cacheable) s.textures[unit] = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::deleteTexture(GLuint texture) {
    for (GLuint& bound : state().textures) {
        if (bound == texture) bound = 0;
    }
    glDeleteTextures(1, &texture);
}

void GLStateCache::deleteProgram(GLuint program) {
    if (state().program == program) state().program = 0;
    glDeleteProgram(program);
}

void GLStateCache::blendFunc(const BlendFunc& blend) {
    CachedState& s = state();
    if (s.blendKnown && s.blend == blend) return;
    bool wasOn = !s.blendKnown || s.blend != BlendFunc::DISABLE;
    bool on = blend != BlendFunc::DISABLE;
    if (on) {
        if (!s.blendKnown || !wasOn) glEnable(GL_BLEND);
        if (blend.src == GL_SRC_ALPHA) {
            // Straight-alpha sources would square their alpha into the target; alpha is
            // composited as "over" instead, so render textures keep a true coverage.
            glBlendFuncSeparate(blend.src, blend.dst, GL_ONE, blend.dst);
        } else {
            glBlendFunc(blend.src, blend.dst);
        }
    } else {
        glDisable(GL_BLEND);
    }
    s.blendKnown = true;
    s.blend = blend;
}

void GLStateCache::invalidate() {
    state() = CachedState{};
}

}  // namespace engine
