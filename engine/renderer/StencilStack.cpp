/*
 * Drives the GL stencil state through a clip: beginMask, the mask's drawing, endMask, the content,
 * then pop. The depth picks the bit a mask writes and the bits its content must match. Levels
 * beyond the limit are only counted, so their endMask and pop calls stay paired without touching
 * GL.
 */
#include "engine/renderer/StencilStack.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Layers count from 1: layer 3 owns bit 4, and bitsUpTo(3) is 7.
GLuint bitOf(int layer) {
    return 1u << (layer - 1);
}
GLuint bitsUpTo(int layer) {
    return (1u << layer) - 1u;
}

}  // namespace

bool StencilStack::beginMask(bool inverted) {
    if (_depth >= kMaxLayers || _overflow > 0) {
        if (_overflow++ == 0) logWarning("StencilStack", "more than %d nested clips", kMaxLayers);
        return false;
    }
    ++_depth;
    GLuint bit = bitOf(_depth);
    glEnable(GL_STENCIL_TEST);
    resetBit(bit, inverted);
    // The mask's pixels always fail the test and write (or wipe) the bit, drawing no colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL_NEVER sends each fragment to the first stencil operation, which writes the reference
    // value or zero through the write mask.
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    return true;
}

// Sets this level's bit everywhere for inverted masks, clears it otherwise.
void StencilStack::resetBit(GLuint bit, bool inverted) const {
    glClearStencil(inverted ? static_cast<GLint>(bit) : 0);
    if (_clearWholeBufferAtFirstLevel && _depth == 1) {
        // glClear obeys the stencil and depth write masks, so both are opened first.
        glStencilMask(~0u);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        glStencilMask(bit);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    // From here the mask's drawing cannot alter the parents' bits.
    glStencilMask(bit);
}

void StencilStack::endMask() {
    if (_overflow > 0) return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyContentTest();
}

void StencilStack::applyContentTest() const {
    GLuint bits = bitsUpTo(_depth);
    // Content may test the bits but not change them, or later siblings would be clipped wrongly.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void StencilStack::pop() {
    if (_overflow > 0) {
        --_overflow;
        return;
    }
    if (_depth == 0) return;
    --_depth;
    if (_depth == 0) {
        // Reopens all stencil bits, since a closed write mask would also limit later clears.
        glStencilMask(~0u);
        glDisable(GL_STENCIL_TEST);
    } else {
        applyContentTest();
    }
}

int StencilStack::beginTarget() {
    int saved = _depth;
    _depth = 0;
    return saved;
}

void StencilStack::endTarget(int savedDepth) {
    _depth = savedDepth;
    if (_depth > 0) applyContentTest();
}

}  // namespace engine
