#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

// Texture coordinate; (0, 0) is the first stored texel row.
struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;
};

// The one vertex layout of every batched draw: position, colour (premultiplied when the
// texture is), texture coordinate. Attribute locations are fixed (see GLProgram).
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// A quad's corners in the order the shared quad index pattern expects.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

// A node's colour and opacity as a vertex colour; `premultiply` scales RGB by the opacity
// (for premultiplied-alpha textures and blending).
constexpr Color4B vertexColor(const Color3B& color, uint8_t opacity, bool premultiply) {
    if (!premultiply) return {color, opacity};
    auto scale = [opacity](uint8_t c) {
        return static_cast<uint8_t>((static_cast<unsigned>(c) * opacity + 127) / 255);
    };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

static_assert(sizeof(V3F_C4B_T2F) == 24, "vertex layout is uploaded as raw bytes");
static_assert(sizeof(V3F_C4B_T2F_Quad) == 4 * sizeof(V3F_C4B_T2F));

}  // namespace engine
