/*
 * Connects a ParticleEmitter to the scene graph: it loads the settings, picks the texture and
 * blending, steps the simulation and maps particles into node space. Loading runs from file to
 * dictionary to config, then texture, then blending, which depends on the texture's alpha. Updates
 * are scheduled when the node enters the scene; each one passes the emitter a source point and
 * then checks whether the node should remove itself. The position type decides both what that
 * source means and how particlePositionInNode() reads it back, so those two switches must agree.
 */
#include "engine/2d/particles/ParticleSystem.h"

#include "engine/2d/particles/ParticleTextureData.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";

// A function-local static is set up on first use, so systems created during static initialisation
// also find a valid seed.
uint32_t& nextSeed() {
    static uint32_t seed = 20261223;
    return seed;
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and a bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The GL constants from GL_SRC_COLOR to GL_SRC_ALPHA_SATURATE are consecutive, so a range test
// covers them.
bool isBlendFactor(int value) {
    return value == GL_ZERO || value == GL_ONE ||
           (value >= GL_SRC_COLOR && value <= GL_SRC_ALPHA_SATURATE);
}

// Texture and vertex colours are premultiplied, so "times source alpha" is already done.
BlendFunc forPremultipliedColours(BlendFunc blend) {
    if (blend.src == GL_SRC_ALPHA) blend.src = GL_ONE;
    return blend;
}

Texture2D* textureFromEmbeddedData(const std::string& base64, const std::string& key) {
    Data png = ParticleTextureData::decode(base64);
    if (png.empty()) return nullptr;
    auto image = makeRef<Image>();
    if (!image->initWithImageData(png.data(), png.size())) {
        logError(kTag, "the embedded texture %s is not a picture", key.c_str());
        return nullptr;
    }
    return TextureCache::getInstance()->addImage(image.get(), key);
}

}  // namespace

// Each system takes the next seed, so two with the same settings do not move in step.
ParticleSystem::ParticleSystem() : _emitter(ParticleConfig{}, nextSeed()++) {}

void ParticleSystem::setDefaultRandomSeed(uint32_t seed) {
    // Affects systems created from now on; existing emitters keep their generators.
    nextSeed() = seed;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(plistFile);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        logError(kTag, "particle file %s not found", plistFile.c_str());
        return false;
    }
    ValueMap dictionary = files->getValueMapFromFile(fullPath);
    // The directory comes from the name as given, not the resolved path, so the texture is looked
    // up relative to the same name.
    if (!initWithDictionary(dictionary, directoryOf(plistFile))) {
        logError(kTag, "particle file %s is not usable", plistFile.c_str());
        return false;
    }
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& directory) {
    std::optional<ParticleConfig> config = ParticleConfig::fromValueMap(dictionary);
    // The dictionary is parsed before the node is initialised, so an unusable one fails early. A
    // missing texture does not fail the init.
    if (!config || !Node::init()) return false;
    _emitter.setConfig(*config);
    loadTexture(*config, directory);
    applyFileBlend(*config);
    return true;
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    if (numberOfParticles < 1 || !Node::init()) {
        logError(kTag, "a particle system needs at least one particle (got %d)", numberOfParticles);
        return false;
    }
    // Sizes the pool but leaves the emission rate at its default of 0, so updates emit nothing
    // until the config is given a rate.
    setTotalParticles(numberOfParticles);
    return true;
}

void ParticleSystem::loadTexture(const ParticleConfig& config, const std::string& directory) {
    FileUtils* files = FileUtils::getInstance();
    TextureCache* cache = TextureCache::getInstance();
    const std::string& name = config.textureFileName;
    // The picture beside the particle file wins over one found by its bare name. A candidate that
    // exists but does not load falls through to the next, then to the embedded data.
    for (const std::string& candidate : {directory + name, name}) {
        if (name.empty() || !files->isFileExist(candidate)) continue;
        if (Texture2D* texture = cache->addImage(candidate)) {
            setTexture(texture);
            return;
        }
    }
    if (!config.textureImageData.empty()) {
        // Systems from the same file share the decoded picture.
        std::string key = directory + name + "#embedded";
        Texture2D* texture = cache->getTextureForKey(key);
        if (!texture) texture = textureFromEmbeddedData(config.textureImageData, key);
        if (texture) {
            setTexture(texture);
            return;
        }
    }
    logError(kTag, "no texture for particles (\"%s\"); they will not be drawn", name.c_str());
}

void ParticleSystem::applyFileBlend(const ParticleConfig& config) {
    // Leaves _blendFunc as it was when the file gives no factors.
    if (config.blendSource == 0 && config.blendDestination == 0) return;
    if (!isBlendFactor(config.blendSource) || !isBlendFactor(config.blendDestination)) {
        logWarning(kTag, "unknown blend factors %d / %d, blending normally", config.blendSource,
                   config.blendDestination);
        return;
    }
    BlendFunc blend{static_cast<GLenum>(config.blendSource),
                    static_cast<GLenum>(config.blendDestination)};
    // Without a texture the colours are taken as premultiplied. GL_SRC_ALPHA / GL_ONE then becomes
    // GL_ONE / GL_ONE, since multiplying by alpha again would darken soft edges.
    bool premultiplied = !_texture || _texture->hasPremultipliedAlpha();
    _blendFunc = premultiplied ? forPremultipliedColours(blend) : blend;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Here rather than at creation: a cleanup (removal) drops the schedule.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    _emitter.update(dt, currentSource());
    // Comes last because it can take the node out of the scene.
    finishIfDone();
}

void ParticleSystem::finishIfDone() {
    // Waits for emission to end and for the last live particle to die, so the effect is not cut
    // off.
    if (!_autoRemoveOnFinish || _emitter.isActive() || _emitter.getParticleCount() > 0) return;
    if (!_parent) return;
    unscheduleUpdate();
    // The parent may hold the last reference; stay alive until the frame ends.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void ParticleSystem::resetSystem() {
    _emitter.reset();
}

void ParticleSystem::stopSystem() {
    _emitter.stop();
}

void ParticleSystem::setTotalParticles(int total) {
    _emitter.setTotalParticles(total);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    _texture = texture;
}

void ParticleSystem::setBlendAdditive(bool additive) {
    _blendFunc = additive ? BlendFunc{GL_ONE, GL_ONE} : BlendFunc::ALPHA_PREMULTIPLIED;
}

bool ParticleSystem::isBlendAdditive() const {
    // Both source factors count, because a file's GL_SRC_ALPHA is kept when the texture is not
    // premultiplied.
    return _blendFunc.dst == GL_ONE && (_blendFunc.src == GL_ONE || _blendFunc.src == GL_SRC_ALPHA);
}

// The point stored as a new particle's startPos: in world space for FREE, in the parent's space
// for RELATIVE, otherwise the node's own origin.
Vec2 ParticleSystem::currentSource() const {
    switch (_positionType) {
        case PositionType::FREE:
            return convertToWorldSpace(Vec2::ZERO);
        case PositionType::RELATIVE:
            return _position;
        default:
            return Vec2::ZERO;
    }
}

Vec2 ParticleSystem::particlePositionInNode(const Particle& particle,
                                            const Mat4& worldToNode) const {
    switch (_positionType) {
        case PositionType::FREE:
            return worldToNode.transformPoint(particle.startPos) + particle.pos;
        case PositionType::RELATIVE:
            // Subtracting the node's present position leaves particles behind as it moves: one
            // born at x 10 is drawn from -20 once the node is at 30. In the default case they
            // travel with the node.
            return particle.startPos - _position + particle.pos;
        default:
            return particle.pos;
    }
}

}  // namespace engine
