/*
 * Supplies the shader text for textured and colour-only drawing, with one vertex stage for each
 * matrix uniform. The vertex stages hand colour and texture coordinates on unchanged, and the
 * fragment stages read them under the same names. A varying must keep its name and type in both
 * stages of a pair, or the program does not link.
 */
#include "engine/renderer/ShaderSources.h"

namespace engine::shaders {

const char* const positionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Attributes and varyings match the u_MVPMatrix variant, so both pair with the same fragment
// sources.
const char* const positionTextureColorNoMvpVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const positionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The texel's own alpha is tested before the vertex colour is applied, so fading a sprite does not
// change its shape. With u_alpha_value 0.5, alpha 0.5 is discarded and 0.6 kept. A discarded
// fragment leaves the stencil buffer untouched too.
const char* const positionTextureColorAlphaTestFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alpha_value) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* const positionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const positionColorNoMvpVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const positionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

}  // namespace engine::shaders
