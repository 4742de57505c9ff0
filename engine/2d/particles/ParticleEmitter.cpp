/*
 * Simulates particles in a fixed pool whose live entries are packed at the front, with _count as
 * the boundary. An update first emits what is due, then ages the live particles, moving the
 * survivors and filling the gaps of the dead. Birth turns the configured start and end values into
 * per-second changes, so a step needs just additions and the config's gravity. Random draws come
 * from one generator in a fixed order, so adding, removing or reordering a draw changes the
 * particles that follow for a given seed.
 */
#include "engine/2d/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

// Per-second steps sum up with rounding error; a hair of slack keeps whole counts exact.
constexpr float kEmitSlack = 1e-4f;

// Variance can push a channel outside 0..1; clamping both ends at birth keeps the fade between
// them in range.
Color4F clamped(const Color4F& c) {
    return {clampf(c.r, 0, 1), clampf(c.g, 0, 1), clampf(c.b, 0, 1), clampf(c.a, 0, 1)};
}

// `life` must not be 0; initParticle() passes at least 1e-6.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life,
            (to.a - from.a) / life};
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, uint32_t seed) : _random(seed) {
    setConfig(config);
}

void ParticleEmitter::setConfig(const ParticleConfig& config) {
    _config = config;
    setTotalParticles(config.totalParticles);
}

// Room is decided by the pool's size, so a total changed through editConfig() alone has no effect
// on isFull(). Shrinking drops the live particles past the new end, and _count follows so that it
// stays within the pool. The emission rate is left as it is.
void ParticleEmitter::setTotalParticles(int total) {
    total = std::clamp(total, 0, ParticleConfig::MAX_TOTAL_PARTICLES);
    _config.totalParticles = total;
    _particles.resize(static_cast<size_t>(total));
    _count = std::min(_count, _particles.size());
}

// Gives a number from -1 up to but not including 1. The top 24 bits fit a float exactly: 0 gives
// -1, 2^23 gives 0 and 2^24 - 1 gives just under 1.
float ParticleEmitter::random11() {
    // From the generator's bits directly, so every platform draws the same numbers.
    return static_cast<float>(_random() >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Color4F ParticleEmitter::randomColor(const Color4F& base, const Color4F& variance) {
    // Braces fix the evaluation order from left to right, so red, green, blue and alpha take their
    // draws in that order with every compiler.
    Color4F color{base.r + variance.r * random11(), base.g + variance.g * random11(),
                  base.b + variance.b * random11(), base.a + variance.a * random11()};
    return clamped(color);
}

void ParticleEmitter::update(float dt, const Vec2& source) {
    // New particles are aged by the full `dt` below as well, so one whose life is no longer than
    // `dt` is retired in the update that created it.
    if (_active) emitDue(dt, source);
    for (size_t i = 0; i < _count;) {
        Particle& particle = _particles[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0.0f) {
            advance(particle, dt);
            ++i;
        } else {
            // Order does not matter; the last live particle takes the dead one's place.
            particle = _particles[--_count];
        }
    }
}

void ParticleEmitter::emitDue(float dt, const Vec2& source) {
    if (_config.emissionRate > 0.0f) {
        // At 10 per second the interval is 0.1, so a `dt` of 0.25 emits two and carries 0.05 over.
        // An infinite rate gives an interval of 0, and the loop then runs until the pool is full.
        float interval = 1.0f / _config.emissionRate;
        if (!isFull()) _emitCounter += dt;
        while (!isFull() && _emitCounter + kEmitSlack >= interval) {
            initParticle(_particles[_count++], source);
            _emitCounter -= interval;
        }
        // A full pool does not save up a burst for later.
        if (isFull()) _emitCounter = std::min(_emitCounter, interval);
    }
    _elapsed += dt;
    // Tested after emitting, so the step that reaches the duration still emits for its whole `dt`.
    // A negative duration means no end.
    if (_config.duration >= 0.0f && _elapsed >= _config.duration) stop();
}

void ParticleEmitter::emit(int count, const Vec2& source) {
    for (int i = 0; i < count && !isFull(); ++i) initParticle(_particles[_count++], source);
}

void ParticleEmitter::stop() {
    _active = false;
    // Elapsed time is set to the exact duration, whether the last step overshot it or the stop
    // came early; an endless system keeps the time it has run.
    _elapsed = _config.duration >= 0.0f ? _config.duration : _elapsed;
    _emitCounter = 0.0f;
}

void ParticleEmitter::reset() {
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    // The old particles stay in the pool as dead entries and are overwritten at birth. The
    // generator is not reseeded, so a second run draws different numbers.
    _count = 0;
}

void ParticleEmitter::initParticle(Particle& particle, const Vec2& source) {
    const ParticleConfig& c = _config;
    particle.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
    // Keeps the divisions below finite when the life came out as 0.
    float life = std::max(particle.timeToLive, 1e-6f);
    particle.pos = {c.sourcePosition.x + c.posVar.x * random11(),
                    c.sourcePosition.y + c.posVar.y * random11()};
    particle.startPos = source;

    Color4F start = randomColor(c.startColor, c.startColorVar);
    Color4F end = randomColor(c.endColor, c.endColorVar);
    particle.color = start;
    particle.deltaColor = perSecond(start, end, life);

    particle.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    // The marker is compared before any variance is added, so endSizeVar has no effect here.
    // Otherwise a size going from 10 to 4 over 2 seconds changes by -3 per second.
    if (c.endSize == ParticleConfig::START_EQUALS_END) {
        particle.deltaSize = 0.0f;
    } else {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * random11());
        particle.deltaSize = (endSize - particle.size) / life;
    }
    particle.rotation = c.startSpin + c.startSpinVar * random11();
    float endSpin = c.endSpin + c.endSpinVar * random11();
    particle.deltaRotation = (endSpin - particle.rotation) / life;

    if (c.emitterMode == ParticleConfig::EmitterMode::GRAVITY) {
        initGravity(particle);
    } else {
        initRadius(particle);
    }
}

void ParticleEmitter::initGravity(Particle& particle) {
    const ParticleConfig::Gravity& g = _config.gravityMode;
    float angle = degreesToRadians(_config.angle + _config.angleVar * random11());
    float speed = g.speed + g.speedVar * random11();
    particle.dir = Vec2::forAngle(angle) * speed;
    particle.radialAccel = g.radialAccel + g.radialAccelVar * random11();
    particle.tangentialAccel = g.tangentialAccel + g.tangentialAccelVar * random11();
    // Replaces the start spin set by initParticle(), so it has to run after it; a particle heading
    // straight up gets -90. The spin per second is kept.
    if (g.rotationIsDir) particle.rotation = -radiansToDegrees(particle.dir.getAngle());
}

void ParticleEmitter::initRadius(Particle& particle) {
    const ParticleConfig::Radius& r = _config.radiusMode;
    float life = std::max(particle.timeToLive, 1e-6f);
    particle.radius = r.startRadius + r.startRadiusVar * random11();
    if (r.endRadius == ParticleConfig::START_EQUALS_END) {
        particle.deltaRadius = 0.0f;
    } else {
        float endRadius = r.endRadius + r.endRadiusVar * random11();
        particle.deltaRadius = (endRadius - particle.radius) / life;
    }
    particle.angle = degreesToRadians(_config.angle + _config.angleVar * random11());
    particle.degreesPerSecond =
        degreesToRadians(r.rotatePerSecond + r.rotatePerSecondVar * random11());
    // Overwrites the position that initParticle() drew. The angle points from the particle towards
    // the centre: angle 0 and radius 50 give (-50, 0).
    particle.pos = Vec2(-std::cos(particle.angle), -std::sin(particle.angle)) * particle.radius;
}

void ParticleEmitter::advance(Particle& particle, float dt) {
    if (_config.emitterMode == ParticleConfig::EmitterMode::GRAVITY) {
        // `pos` is measured from the birth point, so radial pull acts along the line from there.
        // The tangent is that direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
        Vec2 radial = particle.pos.getNormalized();
        Vec2 tangential = Vec2(-radial.y, radial.x) * particle.tangentialAccel;
        Vec2 acceleration =
            radial * particle.radialAccel + tangential + _config.gravityMode.gravity;
        // Velocity changes before position, so the new acceleration already counts in this step's
        // move.
        particle.dir += acceleration * dt;
        particle.pos += particle.dir * dt;
    } else {
        particle.angle += particle.degreesPerSecond * dt;
        particle.radius += particle.deltaRadius * dt;
        particle.pos = Vec2(-std::cos(particle.angle), -std::sin(particle.angle)) * particle.radius;
    }
    particle.color.r += particle.deltaColor.r * dt;
    particle.color.g += particle.deltaColor.g * dt;
    particle.color.b += particle.deltaColor.b * dt;
    particle.color.a += particle.deltaColor.a * dt;
    particle.size = std::max(0.0f, particle.size + particle.deltaSize * dt);
    particle.rotation += particle.deltaRotation * dt;
}

}  // namespace engine
