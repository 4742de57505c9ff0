#pragma once

#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// Everything that describes how a particle system emits and moves its particles, as a
// particle-designer property list stores it. Angles are in degrees.
struct ParticleConfig {
    enum class EmitterMode { GRAVITY = 0, RADIUS = 1 };
    // Sizes and radii that equal this mean "same as at the start".
    static constexpr float START_EQUALS_END = -1.0f;
    static constexpr float DURATION_INFINITY = -1.0f;
    // A file may not ask for more; each particle costs a quad.
    static constexpr int MAX_TOTAL_PARTICLES = 10000;

    int totalParticles = 0;
    float duration = DURATION_INFINITY;
    float emissionRate = 0.0f;  // particles per second
    EmitterMode emitterMode = EmitterMode::GRAVITY;

    float life = 0.0f;
    float lifeVar = 0.0f;
    float angle = 0.0f;
    float angleVar = 0.0f;
    Vec2 sourcePosition;
    Vec2 posVar;
    float startSize = 0.0f;
    float startSizeVar = 0.0f;
    float endSize = START_EQUALS_END;
    float endSizeVar = 0.0f;
    float startSpin = 0.0f;
    float startSpinVar = 0.0f;
    float endSpin = 0.0f;
    float endSpinVar = 0.0f;
    Color4F startColor = Color4F::WHITE;
    Color4F startColorVar = Color4F::TRANSPARENT_BLACK;
    Color4F endColor = Color4F::WHITE;
    Color4F endColorVar = Color4F::TRANSPARENT_BLACK;

    struct Gravity {
        Vec2 gravity;
        float speed = 0.0f;
        float speedVar = 0.0f;
        float radialAccel = 0.0f;
        float radialAccelVar = 0.0f;
        float tangentialAccel = 0.0f;
        float tangentialAccelVar = 0.0f;
        bool rotationIsDir = false;
    } gravityMode;

    struct Radius {
        float startRadius = 0.0f;
        float startRadiusVar = 0.0f;
        float endRadius = START_EQUALS_END;
        float endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f;
        float rotatePerSecondVar = 0.0f;
    } radiusMode;

    // GL blend factors as stored in the file; 0 / 0 means "not given".
    int blendSource = 0;
    int blendDestination = 0;
    std::string textureFileName;
    // Base64 text of a PNG or TIFF, raw or gzip-compressed.
    std::string textureImageData;
    // "yCoordFlipped" -1: the texture is stored upside down and is drawn turned back.
    bool textureFlipped = false;

    // Reads a particle-designer dictionary; nothing (with a log line) when it cannot describe
    // a working system.
    static std::optional<ParticleConfig> fromValueMap(const ValueMap& map);
};

}  // namespace engine
