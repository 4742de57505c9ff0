#pragma once

namespace engine::shaders {

// GLSL ES 1.00 sources of the standard programs, public so custom effects can pair their
// own fragment program with the standard sprite vertex program.
extern const char* const positionTextureColorVert;       // u_MVPMatrix
extern const char* const positionTextureColorNoMvpVert;  // u_PMatrix, world-space vertices
extern const char* const positionTextureColorFrag;
extern const char* const positionTextureColorAlphaTestFrag;  // discards alpha <= u_alpha_value
extern const char* const positionColorVert;
extern const char* const positionColorNoMvpVert;
extern const char* const positionColorFrag;

}  // namespace engine::shaders
