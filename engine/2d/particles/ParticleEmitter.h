#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/2d/particles/ParticleConfig.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// One live particle. `pos` is relative to `startPos`, where the emitter was when it was
// born (in the space the owner keeps particles in).
struct Particle {
    Vec2 pos;
    Vec2 startPos;
    Color4F color;
    Color4F deltaColor;
    float size = 0.0f;
    float deltaSize = 0.0f;
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    // Radius mode; angles in radians.
    float angle = 0.0f;
    float degreesPerSecond = 0.0f;
    float radius = 0.0f;
    float deltaRadius = 0.0f;
};

// The simulation of a particle system, free of the scene graph: emits at the configured
// rate while active, moves particles in gravity or radius mode, retires them when their
// life ends. Same seed, same steps: same particles.
class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleConfig& config = {}, uint32_t seed = 1);

    const ParticleConfig& getConfig() const { return _config; }
    // Changes apply to particles emitted from now on.
    ParticleConfig& editConfig() { return _config; }
    void setConfig(const ParticleConfig& config);
    void setTotalParticles(int total);
    void setRandomSeed(uint32_t seed) { _random.seed(seed); }

    // Advances by `dt` seconds; `source` is the emitter's position for new particles.
    void update(float dt, const Vec2& source);
    // Emits up to `count` particles at once (bursts), room permitting.
    void emit(int count, const Vec2& source);
    // Ends emission; live particles play out.
    void stop();
    // Back to the start: active, no particles, duration counted from zero.
    void reset();

    bool isActive() const { return _active; }
    float getElapsed() const { return _elapsed; }
    size_t getParticleCount() const { return _count; }
    bool isFull() const { return _count >= _particles.size(); }
    const Particle& getParticle(size_t index) const { return _particles[index]; }

private:
    float random11();
    Color4F randomColor(const Color4F& base, const Color4F& variance);
    void initParticle(Particle& particle, const Vec2& source);
    void initGravity(Particle& particle);
    void initRadius(Particle& particle);
    void emitDue(float dt, const Vec2& source);
    void advance(Particle& particle, float dt);

    ParticleConfig _config;
    std::vector<Particle> _particles;  // the first _count are alive
    size_t _count = 0;
    std::mt19937 _random;
    float _emitCounter = 0.0f;
    float _elapsed = 0.0f;
    bool _active = true;
};

}  // namespace engine
