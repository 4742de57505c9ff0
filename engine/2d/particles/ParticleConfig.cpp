/*
 * Turns a particle-designer dictionary into a ParticleConfig that an emitter can run without
 * further checks on the count or the mode. fromValueMap() settles the particle count first,
 * because the emission rate is derived from it and the lifespan, then reads the appearance, the
 * mode and both mode groups. An empty map, a count below 1 or an unknown mode ends the read with a
 * log line and no config. Other absent or non-finite numbers take a default through number().
 */
#include "engine/2d/particles/ParticleConfig.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleConfig";

// Missing or non-finite numbers read as the fallback.
float number(const ValueMap& map, const char* key, float fallback = 0.0f) {
    auto it = map.find(key);
    if (it == map.end() || it->second.isNull()) return fallback;
    // The finite check keeps NaN and infinity out of the config, where they would spread into
    // positions and colours at every simulation step.
    float value = it->second.asFloat();
    return std::isfinite(value) ? value : fallback;
}

std::string text(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// Joins the prefix with a channel name, so "startColor" reads "startColorRed" and so on. An absent
// channel is 0, so a colour without its alpha key is fully transparent. The joined string lives
// until the end of the full expression, long enough for the lookup.
Color4F colour(const ValueMap& map, const std::string& prefix) {
    return {number(map, (prefix + "Red").c_str()), number(map, (prefix + "Green").c_str()),
            number(map, (prefix + "Blue").c_str()), number(map, (prefix + "Alpha").c_str())};
}

// A float setting and the key it is stored under; missing keys read as 0.
struct NumberKey {
    // Both pointers are borrowed: the key is a literal and the field belongs to the config being
    // filled, so an entry must not outlive the readNumbers() call.
    const char* key;
    float* field;
};

void readNumbers(const ValueMap& map, std::initializer_list<NumberKey> keys) {
    for (const NumberKey& entry : keys) *entry.field = number(map, entry.key);
}

void readGravityMode(const ValueMap& map, ParticleConfig::Gravity& g) {
    g.gravity = {number(map, "gravityx"), number(map, "gravityy")};
    readNumbers(map, {{"speed", &g.speed},
                      {"speedVariance", &g.speedVar},
                      {"radialAcceleration", &g.radialAccel},
                      {"radialAccelVariance", &g.radialAccelVar},
                      {"tangentialAcceleration", &g.tangentialAccel},
                      {"tangentialAccelVariance", &g.tangentialAccelVar}});
    // Any non-zero number turns this on.
    g.rotationIsDir = number(map, "rotationIsDir") != 0.0f;
}

void readRadiusMode(const ValueMap& map, ParticleConfig::Radius& r) {
    // The designer calls the start radius "max" and the end radius "min".
    readNumbers(map, {{"maxRadius", &r.startRadius},
                      {"maxRadiusVariance", &r.startRadiusVar},
                      {"minRadius", &r.endRadius},
                      {"minRadiusVariance", &r.endRadiusVar},
                      {"rotatePerSecond", &r.rotatePerSecond},
                      {"rotatePerSecondVariance", &r.rotatePerSecondVar}});
}

void readAppearance(const ValueMap& map, ParticleConfig& c) {
    readNumbers(map, {{"startParticleSize", &c.startSize},
                      {"startParticleSizeVariance", &c.startSizeVar},
                      {"finishParticleSizeVariance", &c.endSizeVar},
                      {"rotationStart", &c.startSpin},
                      {"rotationStartVariance", &c.startSpinVar},
                      {"rotationEnd", &c.endSpin},
                      {"rotationEndVariance", &c.endSpinVar}});
    // Read apart from the other sizes because its fallback differs: an absent key keeps the start
    // size, while a stored 0 shrinks the particle to nothing.
    c.endSize = number(map, "finishParticleSize", ParticleConfig::START_EQUALS_END);
    c.startColor = colour(map, "startColor");
    c.startColorVar = colour(map, "startColorVariance");
    c.endColor = colour(map, "finishColor");
    c.endColorVar = colour(map, "finishColorVariance");
    c.blendSource = static_cast<int>(number(map, "blendFuncSource"));
    c.blendDestination = static_cast<int>(number(map, "blendFuncDestination"));
    c.textureFileName = text(map, "textureFileName");
    c.textureImageData = text(map, "textureImageData");
    // An absent key reads as 1, which means not flipped; any negative number counts as flipped.
    c.textureFlipped = number(map, "yCoordFlipped", 1.0f) < 0.0f;
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromValueMap(const ValueMap& map) {
    if (map.empty()) {
        logError(kTag, "the particle description is empty");
        return std::nullopt;
    }
    ParticleConfig config;
    float total = number(map, "maxParticles");
    if (!(total >= 1.0f)) {
        logError(kTag, "maxParticles must be at least 1 (got %g)", total);
        return std::nullopt;
    }
    // The cut comes before the rate is worked out, so the rate matches the pool that is really
    // used.
    if (total > MAX_TOTAL_PARTICLES) {
        logWarning(kTag, "maxParticles %g is cut to %d", total, MAX_TOTAL_PARTICLES);
        total = MAX_TOTAL_PARTICLES;
    }
    config.totalParticles = static_cast<int>(total);
    config.duration = number(map, "duration", DURATION_INFINITY);
    // A negative lifespan becomes 0 and so takes the burst branch below. With 500 particles and a
    // life of 2 seconds the rate is 250 per second, which fills the pool just as the first
    // particles die.
    config.life = std::max(0.0f, number(map, "particleLifespan"));
    config.lifeVar = number(map, "particleLifespanVariance");
    // A life of 0 is the editors' way to ask for every particle at once: a burst.
    config.emissionRate = config.life > 0.0f ? config.totalParticles / config.life
                                             : std::numeric_limits<float>::infinity();
    config.angle = number(map, "angle");
    config.angleVar = number(map, "angleVariance");
    // "sourcePositionx/y" is where the editor showed the emitter; the node's position is ours.
    config.posVar = {number(map, "sourcePositionVariancex"),
                     number(map, "sourcePositionVariancey")};
    readAppearance(map, config);

    int mode = static_cast<int>(number(map, "emitterType"));
    // Checked before the cast to the enum, because the emitter treats every value other than
    // GRAVITY as radius mode.
    if (mode != 0 && mode != 1) {
        logError(kTag, "unknown emitterType %d", mode);
        return std::nullopt;
    }
    config.emitterMode = static_cast<EmitterMode>(mode);
    // Both groups are read whatever the mode is, so a later change of emitterMode finds the stored
    // values.
    readGravityMode(map, config.gravityMode);
    readRadiusMode(map, config.radiusMode);
    return config;
}

}  // namespace engine
