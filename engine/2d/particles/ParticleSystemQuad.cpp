/*
 * Turns the live particles into textured quads and hands them to the renderer as a single command.
 * On each draw, the emitter supplies the particles, the base class places each centre in this
 * node's space, and fillQuad() writes corners, colours and texture coordinates into _quads. The
 * buffer and the command are members, so both still exist after draw() returns.
 */
#include "engine/2d/particles/ParticleSystemQuad.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/math/MathUtil.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Renderer.h"

namespace engine {

namespace {

uint8_t toByte(float value) {
    return static_cast<uint8_t>(clampf(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return initAndAutorelease(new ParticleSystemQuad(), &ParticleSystemQuad::initWithFile,
                              plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    return initAndAutorelease(new ParticleSystemQuad(), &ParticleSystemQuad::initWithTotalParticles,
                              numberOfParticles);
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
    return initAndAutorelease(new ParticleSystemQuad(), &ParticleSystemQuad::initWithDictionary,
                              dictionary, "");
}

void ParticleSystemQuad::setTotalParticles(int total) {
    ParticleSystem::setTotalParticles(total);
    // Reads the total back from the config after the base call, so the buffer follows the value
    // the emitter holds.
    _quads.resize(static_cast<size_t>(getTotalParticles()));
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    size_t count = getParticleCount();
    if (!getTexture() || count == 0) return;
    size_t total = static_cast<size_t>(getTotalParticles());
    // Only ever grows here, so that index i below has a slot for each particle up to the total.
    if (_quads.size() < total) _quads.resize(total);
    if (!_programState) {
        _programState = GLProgramState::getOrCreateWithGLProgramName(
            GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    }
    // Fetched once per draw, not per particle. Only FREE particles need the node's inverse
    // transform.
    Mat4 worldToNode = getPositionType() == PositionType::FREE ? getWorldToNodeTransform() : Mat4();
    for (size_t i = 0; i < count; ++i) {
        const Particle& particle = getEmitter().getParticle(i);
        fillQuad(_quads[i], particle, particlePositionInNode(particle, worldToNode));
    }
    _quadCommand.init(_globalZOrder, getTexture(), _programState.get(), getBlendFunc(),
                      _quads.data(), count, transform);
    renderer->addCommand(&_quadCommand);
}

// Needs a texture, because the alpha mode is read from it; draw() has already returned if there is
// none.
void ParticleSystemQuad::fillQuad(V3F_C4B_T2F_Quad& quad, const Particle& particle,
                                  const Vec2& centre) const {
    float half = particle.size * 0.5f;
    // Clockwise degrees, like node rotation.
    float radians = -degreesToRadians(particle.rotation);
    float c = std::cos(radians), s = std::sin(radians);
    auto corner = [&](float x, float y) {
        return Vec3(centre.x + x * c - y * s, centre.y + x * s + y * c, 0.0f);
    };
    // With size 10 and rotation 90, c is 0 and s is -1, so the bottom-left corner (-5, -5) lands
    // at (-5, 5) from the centre: a clockwise quarter turn.
    quad.bl.vertices = corner(-half, -half);
    quad.br.vertices = corner(half, -half);
    quad.tl.vertices = corner(-half, half);
    quad.tr.vertices = corner(half, half);

    float alpha = particle.color.a * getDisplayedOpacity() / 255.0f;
    // A premultiplied texture needs its tint scaled by alpha too. Red 1.0 with alpha 0.5 and node
    // opacity 128 gives bytes 64 and 64; otherwise red stays 255.
    float rgbScale = getTexture()->hasPremultipliedAlpha() ? alpha : 1.0f;
    Color4B color(toByte(particle.color.r * rgbScale), toByte(particle.color.g * rgbScale),
                  toByte(particle.color.b * rgbScale), toByte(alpha));
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
    const float top = config().textureFlipped ? 1.0f : 0.0f;
    quad.tl.texCoords = {0.0f, top};
    quad.bl.texCoords = {0.0f, 1.0f - top};
    quad.tr.texCoords = {1.0f, top};
    quad.br.texCoords = {1.0f, 1.0f - top};
}

}  // namespace engine
