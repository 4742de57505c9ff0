/*
 * Maps slot blend modes to GL source and destination factors.
 */
#include "spine/engine/GLBlendModes.h"

namespace spine {

engine::BlendFunc toBlendFunc(BlendMode mode, bool premultipliedAlpha) {
    // Straight-alpha colours still need multiplying by alpha; only Normal and Additive use this
    // factor, Multiply and Screen ignore the flag.
    GLenum source = premultipliedAlpha ? GL_ONE : GL_SRC_ALPHA;
    switch (mode) {
        case BlendMode::Additive:
            return {source, GL_ONE};
        case BlendMode::Multiply:
            return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case BlendMode::Screen:
            return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
        case BlendMode::Normal:
            break;
    }
    return {source, GL_ONE_MINUS_SRC_ALPHA};
}

}  // namespace spine
