/*
 * Turns a key-value particle description into a ParticleConfig. fromValueMap refuses an empty map,
 * a particle count below 1 and an unknown emitter type; the read helpers copy the other values
 * without checking their ranges. Numbers pass through one lookup that replaces missing or
 * non-finite values by a fallback, so an incomplete description still loads as long as the count
 * is there.
 */
#include "engine/2d/ParticleConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleConfig";

// Missing or non-finite numbers read as the fallback.
float number(const ValueMap& map, const char* key, float fallback = 0.0f) {
    auto it = map.find(key);
    if (it == map.end() || it->second.isNull()) return fallback;
    float value = it->second.asFloat();
    return std::isfinite(value) ? value : fallback;
}

std::string text(const ValueMap& map, const char* key) {
    // A missing key and an empty value both come out as an empty string, so callers cannot tell
    // them apart.
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

Color4F colour(const ValueMap& map, const std::string& prefix) {
    // The prefix "startColor" reads the keys "startColorRed" to "startColorAlpha". A missing
    // channel is 0, alpha included, so a colour without its alpha key is fully transparent.
    return {number(map, (prefix + "Red").c_str()), number(map, (prefix + "Green").c_str()),
            number(map, (prefix + "Blue").c_str()), number(map, (prefix + "Alpha").c_str())};
}

void readGravityMode(const ValueMap& map, ParticleConfig::Gravity& gravity) {
    gravity.gravity = {number(map, "gravityx"), number(map, "gravityy")};
    gravity.speed = number(map, "speed");
    gravity.speedVar = number(map, "speedVariance");
    gravity.radialAccel = number(map, "radialAcceleration");
    gravity.radialAccelVar = number(map, "radialAccelVariance");
    gravity.tangentialAccel = number(map, "tangentialAcceleration");
    gravity.tangentialAccelVar = number(map, "tangentialAccelVariance");
    gravity.rotationIsDir = number(map, "rotationIsDir") != 0.0f;
}

void readRadiusMode(const ValueMap& map, ParticleConfig::Radius& radius) {
    // The "max" keys give the radius at the start of a particle's life and the "min" keys the one
    // at its end. Their order is not checked.
    radius.startRadius = number(map, "maxRadius");
    radius.startRadiusVar = number(map, "maxRadiusVariance");
    radius.endRadius = number(map, "minRadius");
    radius.endRadiusVar = number(map, "minRadiusVariance");
    radius.rotatePerSecond = number(map, "rotatePerSecond");
    radius.rotatePerSecondVar = number(map, "rotatePerSecondVariance");
}

void readAppearance(const ValueMap& map, ParticleConfig& config) {
    config.startSize = number(map, "startParticleSize");
    config.startSizeVar = number(map, "startParticleSizeVariance");
    // The one size with its own fallback: a missing finish size is stored as START_EQUALS_END, not
    // as the usual 0.
    config.endSize = number(map, "finishParticleSize", ParticleConfig::START_EQUALS_END);
    config.endSizeVar = number(map, "finishParticleSizeVariance");
    config.startSpin = number(map, "rotationStart");
    config.startSpinVar = number(map, "rotationStartVariance");
    config.endSpin = number(map, "rotationEnd");
    config.endSpinVar = number(map, "rotationEndVariance");
    config.startColor = colour(map, "startColor");
    config.startColorVar = colour(map, "startColorVariance");
    config.endColor = colour(map, "finishColor");
    config.endColorVar = colour(map, "finishColorVariance");
    config.blendSource = static_cast<int>(number(map, "blendFuncSource"));
    config.blendDestination = static_cast<int>(number(map, "blendFuncDestination"));
    config.textureFileName = text(map, "textureFileName");
    config.textureImageData = text(map, "textureImageData");
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromValueMap(const ValueMap& map) {
    if (map.empty()) {
        logError(kTag, "the particle description is empty");
        return std::nullopt;
    }
    ParticleConfig config;
    float total = number(map, "maxParticles");
    // A missing or non-finite count reads as 0 and is refused here too.
    if (!(total >= 1.0f)) {
        logError(kTag, "maxParticles must be at least 1 (got %g)", total);
        return std::nullopt;
    }
    if (total > MAX_TOTAL_PARTICLES) {
        logWarning(kTag, "maxParticles %g is cut to %d", total, MAX_TOTAL_PARTICLES);
        // Limiting the float before the cast below also keeps the value within the range of int.
        // The cast then drops a fraction: 12.9 gives 12 particles.
        total = MAX_TOTAL_PARTICLES;
    }
    config.totalParticles = static_cast<int>(total);
    config.duration = number(map, "duration", DURATION_INFINITY);
    config.life = std::max(0.0f, number(map, "particleLifespan"));
    config.lifeVar = number(map, "particleLifespanVariance");
    // Emitting the full count once per lifetime keeps about that many alive: 100 particles living
    // 2 seconds need 50 per second. With a life of 0 the count itself becomes the rate, which
    // avoids a division by zero.
    config.emissionRate = config.life > 0.0f ? config.totalParticles / config.life
                                             : static_cast<float>(config.totalParticles);
    config.angle = number(map, "angle");
    config.angleVar = number(map, "angleVariance");
    // "sourcePositionx/y" is where the editor showed the emitter; the node's position is ours.
    config.posVar = {number(map, "sourcePositionVariancex"),
                     number(map, "sourcePositionVariancey")};
    readAppearance(map, config);

    // A missing type counts as 0, and the cast cuts fractions, so 1.7 is taken as 1.
    int mode = static_cast<int>(number(map, "emitterType"));
    if (mode != 0 && mode != 1) {
        logError(kTag, "unknown emitterType %d", mode);
        return std::nullopt;
    }
    config.emitterMode = static_cast<EmitterMode>(mode);
    // Both parameter sets are filled whatever the mode, so the unused one holds the description's
    // values or zeros.
    readGravityMode(map, config.gravityMode);
    readRadiusMode(map, config.radiusMode);
    return config;
}

}  // namespace engine
