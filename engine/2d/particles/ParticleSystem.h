#pragma once

#include <cstdint>
#include <string>

#include "engine/2d/particles/ParticleEmitter.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that emits particles, read from a particle-designer property list or set up by
// hand. It updates itself every frame while it runs (the scheduler drives it); with
// auto-remove on, it leaves its parent once emission has stopped and the last particle is
// gone. Drawing is left to ParticleSystemQuad.
class ParticleSystem : public Node {
public:
    using Mode = ParticleConfig::EmitterMode;
    // Where particles live once emitted: in the world (they stay behind when the emitter
    // moves), in the parent's space, or in the emitter's own space (they move with it).
    enum class PositionType { FREE, RELATIVE, GROUPED };

    static constexpr float DURATION_INFINITY = ParticleConfig::DURATION_INFINITY;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = ParticleConfig::START_EQUALS_END;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = ParticleConfig::START_EQUALS_END;

    // Reads the file through FileUtils; a missing or broken file fails with a log line.
    virtual bool initWithFile(const std::string& plistFile);
    // `directory` (with a trailing slash, or empty) is where the texture file is looked for
    // first.
    virtual bool initWithDictionary(const ValueMap& dictionary, const std::string& directory);
    virtual bool initWithTotalParticles(int numberOfParticles);

    // --- running ---------------------------------------------------------------------------
    void onEnter() override;
    void update(float dt) override;
    void resetSystem();
    void stopSystem();
    bool isActive() const { return _emitter.isActive(); }
    bool isFull() const { return _emitter.isFull(); }
    size_t getParticleCount() const { return _emitter.getParticleCount(); }
    void setAutoRemoveOnFinish(bool value) { _autoRemoveOnFinish = value; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    // Fixed seeds give the same particles on every run.
    void setRandomSeed(uint32_t seed) { _emitter.setRandomSeed(seed); }
    // The seed systems made from now on start with (each takes the next number).
    static void setDefaultRandomSeed(uint32_t seed);

    // --- emission --------------------------------------------------------------------------
    int getTotalParticles() const { return _emitter.getConfig().totalParticles; }
    virtual void setTotalParticles(int total);
    float getDuration() const { return config().duration; }
    void setDuration(float seconds) { edit().duration = seconds; }
    float getEmissionRate() const { return config().emissionRate; }
    void setEmissionRate(float perSecond) { edit().emissionRate = perSecond; }
    Mode getEmitterMode() const { return config().emitterMode; }
    void setEmitterMode(Mode mode) { edit().emitterMode = mode; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    const Vec2& getSourcePosition() const { return config().sourcePosition; }
    void setSourcePosition(const Vec2& position) { edit().sourcePosition = position; }
    const Vec2& getPosVar() const { return config().posVar; }
    void setPosVar(const Vec2& variance) { edit().posVar = variance; }
    float getLife() const { return config().life; }
    void setLife(float seconds) { edit().life = seconds; }
    float getLifeVar() const { return config().lifeVar; }
    void setLifeVar(float seconds) { edit().lifeVar = seconds; }
    float getAngle() const { return config().angle; }
    void setAngle(float degrees) { edit().angle = degrees; }
    float getAngleVar() const { return config().angleVar; }
    void setAngleVar(float degrees) { edit().angleVar = degrees; }

    // --- appearance ------------------------------------------------------------------------
    float getStartSize() const { return config().startSize; }
    void setStartSize(float size) { edit().startSize = size; }
    float getStartSizeVar() const { return config().startSizeVar; }
    void setStartSizeVar(float size) { edit().startSizeVar = size; }
    float getEndSize() const { return config().endSize; }
    void setEndSize(float size) { edit().endSize = size; }
    float getEndSizeVar() const { return config().endSizeVar; }
    void setEndSizeVar(float size) { edit().endSizeVar = size; }
    float getStartSpin() const { return config().startSpin; }
    void setStartSpin(float degrees) { edit().startSpin = degrees; }
    float getStartSpinVar() const { return config().startSpinVar; }
    void setStartSpinVar(float degrees) { edit().startSpinVar = degrees; }
    float getEndSpin() const { return config().endSpin; }
    void setEndSpin(float degrees) { edit().endSpin = degrees; }
    float getEndSpinVar() const { return config().endSpinVar; }
    void setEndSpinVar(float degrees) { edit().endSpinVar = degrees; }
    const Color4F& getStartColor() const { return config().startColor; }
    void setStartColor(const Color4F& color) { edit().startColor = color; }
    const Color4F& getStartColorVar() const { return config().startColorVar; }
    void setStartColorVar(const Color4F& color) { edit().startColorVar = color; }
    const Color4F& getEndColor() const { return config().endColor; }
    void setEndColor(const Color4F& color) { edit().endColor = color; }
    const Color4F& getEndColorVar() const { return config().endColorVar; }
    void setEndColorVar(const Color4F& color) { edit().endColorVar = color; }

    // --- gravity mode ----------------------------------------------------------------------
    const Vec2& getGravity() const { return config().gravityMode.gravity; }
    void setGravity(const Vec2& gravity) { edit().gravityMode.gravity = gravity; }
    float getSpeed() const { return config().gravityMode.speed; }
    void setSpeed(float speed) { edit().gravityMode.speed = speed; }
    float getSpeedVar() const { return config().gravityMode.speedVar; }
    void setSpeedVar(float speed) { edit().gravityMode.speedVar = speed; }
    float getRadialAccel() const { return config().gravityMode.radialAccel; }
    void setRadialAccel(float accel) { edit().gravityMode.radialAccel = accel; }
    float getRadialAccelVar() const { return config().gravityMode.radialAccelVar; }
    void setRadialAccelVar(float accel) { edit().gravityMode.radialAccelVar = accel; }
    float getTangentialAccel() const { return config().gravityMode.tangentialAccel; }
    void setTangentialAccel(float accel) { edit().gravityMode.tangentialAccel = accel; }
    float getTangentialAccelVar() const { return config().gravityMode.tangentialAccelVar; }
    void setTangentialAccelVar(float accel) { edit().gravityMode.tangentialAccelVar = accel; }
    bool getRotationIsDir() const { return config().gravityMode.rotationIsDir; }
    void setRotationIsDir(bool value) { edit().gravityMode.rotationIsDir = value; }

    // --- radius mode -----------------------------------------------------------------------
    float getStartRadius() const { return config().radiusMode.startRadius; }
    void setStartRadius(float radius) { edit().radiusMode.startRadius = radius; }
    float getStartRadiusVar() const { return config().radiusMode.startRadiusVar; }
    void setStartRadiusVar(float radius) { edit().radiusMode.startRadiusVar = radius; }
    float getEndRadius() const { return config().radiusMode.endRadius; }
    void setEndRadius(float radius) { edit().radiusMode.endRadius = radius; }
    float getEndRadiusVar() const { return config().radiusMode.endRadiusVar; }
    void setEndRadiusVar(float radius) { edit().radiusMode.endRadiusVar = radius; }
    float getRotatePerSecond() const { return config().radiusMode.rotatePerSecond; }
    void setRotatePerSecond(float degrees) { edit().radiusMode.rotatePerSecond = degrees; }
    float getRotatePerSecondVar() const { return config().radiusMode.rotatePerSecondVar; }
    void setRotatePerSecondVar(float degrees) { edit().radiusMode.rotatePerSecondVar = degrees; }

    // --- texture and blending --------------------------------------------------------------
    // Null draws nothing; the simulation still runs.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // Additive blending, the way glowing sparkles are drawn.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;

    const ParticleEmitter& getEmitter() const { return _emitter; }

protected:
    ParticleSystem();

    const ParticleConfig& config() const { return _emitter.getConfig(); }
    ParticleConfig& edit() { return _emitter.editConfig(); }
    // Where a new particle starts, in the space its position type keeps it in.
    Vec2 currentSource() const;
    // A particle's centre in this node's space.
    Vec2 particlePositionInNode(const Particle& particle, const Mat4& worldToNode) const;

private:
    void loadTexture(const ParticleConfig& config, const std::string& directory);
    void applyFileBlend(const ParticleConfig& config);
    void finishIfDone();

    ParticleEmitter _emitter;
    PositionType _positionType = PositionType::FREE;
    bool _autoRemoveOnFinish = false;
    RefPtr<Texture2D> _texture;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
