/*
 * Steps a ParticleEmitter by fixed frames of a 60th of a second and compares particle counts,
 * positions and colours with values worked out by hand. steadyConfig() builds a plain
 * configuration, run() turns seconds into update() calls, and the source position passed with each
 * call stands for the emitter's place. No scene or drawing is involved, so time moves on only
 * through those calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/2d/particles/ParticleEmitter.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Fields not set here keep the defaults of ParticleConfig; tests change what they need before they
// build the emitter from it.
ParticleConfig steadyConfig(int total, float life, float rate) {
    ParticleConfig config;
    config.totalParticles = total;
    config.life = life;
    config.emissionRate = rate;
    config.startSize = 8.0f;
    return config;
}

void run(ParticleEmitter& emitter, float seconds, const Vec2& source = Vec2::ZERO) {
    // Rounded, because the division can land just below a whole number and a plain cast would then
    // lose a frame: 2.5 seconds must give 150.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) emitter.update(kFrame, source);
}

struct RateCase {
    float rate;
    float seconds;
    size_t expected;
};

TEST(ParticleEmitterTest, EmitsAtItsRate) {
    // Life and total are large enough that nothing dies or is held back. At 10 per second a
    // particle is due every sixth frame, so fractions must carry over from frame to frame; at 120
    // two are due per frame.
    for (RateCase c : {RateCase{10.0f, 1.0f, 10}, RateCase{20.0f, 2.5f, 50},
                       RateCase{60.0f, 0.5f, 30}, RateCase{120.0f, 1.0f, 120}}) {
        ParticleEmitter emitter(steadyConfig(1000, 100.0f, c.rate));
        run(emitter, c.seconds);
        EXPECT_EQ(emitter.getParticleCount(), c.expected) << "rate " << c.rate;
    }
}

TEST(ParticleEmitterTest, NeverHoldsMoreThanItsTotal) {
    ParticleEmitter emitter(steadyConfig(5, 100.0f, 100.0f));
    run(emitter, 2.0f);
    EXPECT_EQ(emitter.getParticleCount(), 5u);
    EXPECT_TRUE(emitter.isFull());
}

TEST(ParticleEmitterTest, SteadyStateHoldsRateTimesLife) {
    ParticleEmitter emitter(steadyConfig(1000, 0.5f, 40.0f));
    run(emitter, 3.0f);
    // 40 per second times half a second of life; births and deaths fall on frames, hence the slack
    // of 1.
    EXPECT_NEAR(static_cast<double>(emitter.getParticleCount()), 20.0, 1.0);
}

TEST(ParticleEmitterTest, DurationEndsEmissionAndParticlesPlayOut) {
    ParticleConfig config = steadyConfig(100, 0.25f, 40.0f);
    config.duration = 0.5f;
    ParticleEmitter emitter(config);
    // Checked at 0.4, 0.55 and 0.85 seconds: before the end of emission at 0.5, shortly after it,
    // and after the last particle's death at about 0.75.
    run(emitter, 0.4f);
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 0.15f);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_GT(emitter.getParticleCount(), 0u);
    run(emitter, 0.3f);
    EXPECT_EQ(emitter.getParticleCount(), 0u);
}

TEST(ParticleEmitterTest, StopKeepsParticlesAndResetStartsOver) {
    ParticleEmitter emitter(steadyConfig(100, 10.0f, 10.0f));
    run(emitter, 1.0f);
    emitter.stop();
    run(emitter, 1.0f);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_EQ(emitter.getParticleCount(), 10u);
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_EQ(emitter.getParticleCount(), 0u);
    run(emitter, 0.5f);
    EXPECT_EQ(emitter.getParticleCount(), 5u);
}

TEST(ParticleEmitterTest, RadiusModeStaysWithinItsRadii) {
    ParticleConfig config = steadyConfig(200, 1.0f, 100.0f);
    config.lifeVar = 0.5f;
    config.emitterMode = ParticleConfig::EmitterMode::RADIUS;
    config.angleVar = 180.0f;
    config.radiusMode.startRadius = 100.0f;
    config.radiusMode.startRadiusVar = 10.0f;
    config.radiusMode.endRadius = 20.0f;
    config.radiusMode.endRadiusVar = 5.0f;
    config.radiusMode.rotatePerSecond = 90.0f;
    config.radiusMode.rotatePerSecondVar = 45.0f;
    ParticleEmitter emitter(config, 7);
    float nearest = 1e9f, farthest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        emitter.update(kFrame, Vec2::ZERO);
        for (size_t i = 0; i < emitter.getParticleCount(); ++i) {
            float distance = emitter.getParticle(i).pos.length();
            nearest = std::min(nearest, distance);
            farthest = std::max(farthest, distance);
        }
    }
    // The smallest end radius is 20 - 5 = 15 and the largest start radius 100 + 10 = 110; the 0.01
    // is for rounding.
    EXPECT_GE(nearest, 15.0f - 0.01f);
    EXPECT_LE(farthest, 110.0f + 0.01f);
    // The particles really travel inwards, not just sit at the start radius.
    EXPECT_LT(nearest, 60.0f);
    EXPECT_GT(farthest, 90.0f);
}

TEST(ParticleEmitterTest, GravityPullsParticlesAlongIt) {
    // 100 per second is more than one per frame, so the single particle is born in the first
    // update.
    ParticleConfig config = steadyConfig(1, 10.0f, 100.0f);
    config.gravityMode.gravity = {0.0f, -100.0f};
    ParticleEmitter emitter(config);
    run(emitter, 1.0f);
    ASSERT_EQ(emitter.getParticleCount(), 1u);
    const Particle& particle = emitter.getParticle(0);
    // Born on the first frame, so it fell for one frame less than a second.
    EXPECT_NEAR(particle.pos.y, -0.5f * 100.0f * 1.0f, 3.0f);
    EXPECT_NEAR(particle.pos.x, 0.0f, 1e-4f);
}

TEST(ParticleEmitterTest, ColourAndSizeMoveTowardsTheirEndValues) {
    ParticleConfig config = steadyConfig(1, 1.0f, 1000.0f);
    config.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    config.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    config.startSize = 40.0f;
    config.endSize = 0.0f;
    ParticleEmitter emitter(config);
    emitter.update(kFrame, Vec2::ZERO);
    // 30 frames in all, half of the one-second life, so the values should be midway. The slack of
    // 0.03 is a little under two frames' change of 1/60 each.
    run(emitter, 0.5f - kFrame);
    ASSERT_EQ(emitter.getParticleCount(), 1u);
    const Particle& particle = emitter.getParticle(0);
    EXPECT_NEAR(particle.color.r, 0.5f, 0.03f);
    EXPECT_NEAR(particle.color.b, 0.5f, 0.03f);
    EXPECT_NEAR(particle.color.a, 0.5f, 0.03f);
    EXPECT_NEAR(particle.size, 20.0f, 1.0f);
}

TEST(ParticleEmitterTest, SameSeedSameParticlesOtherSeedOthers) {
    ParticleConfig config = steadyConfig(50, 2.0f, 30.0f);
    config.angleVar = 180.0f;
    config.gravityMode.speed = 50.0f;
    config.gravityMode.speedVar = 40.0f;
    ParticleEmitter first(config, 42), second(config, 42), other(config, 43);
    run(first, 1.0f);
    run(second, 1.0f);
    run(other, 1.0f);
    ASSERT_EQ(first.getParticleCount(), second.getParticleCount());
    bool anyDifferent = false;
    for (size_t i = 0; i < first.getParticleCount(); ++i) {
        // Compared without slack: the same seed has to repeat the same arithmetic exactly.
        EXPECT_EQ(first.getParticle(i).pos, second.getParticle(i).pos);
        anyDifferent |= first.getParticle(i).pos != other.getParticle(i).pos;
    }
    EXPECT_TRUE(anyDifferent);
}

TEST(ParticleEmitterTest, ParticlesRememberWhereTheEmitterWas) {
    ParticleEmitter emitter(steadyConfig(10, 10.0f, 1.0f));
    run(emitter, 1.0f, Vec2(5.0f, 7.0f));
    run(emitter, 1.0f, Vec2(50.0f, 70.0f));
    ASSERT_EQ(emitter.getParticleCount(), 2u);
    // Particle 0 keeps its birthplace although the emitter has since moved on for a second.
    EXPECT_EQ(emitter.getParticle(0).startPos, Vec2(5.0f, 7.0f));
    EXPECT_EQ(emitter.getParticle(1).startPos, Vec2(50.0f, 70.0f));
}

}  // namespace
}  // namespace engine
