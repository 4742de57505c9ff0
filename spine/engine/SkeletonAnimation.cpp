/*
 * Plays a skeleton as a scene node, from loading through posing to drawing. The factories settle
 * who owns the skeleton data and atlas, then `createOver` stores them before `init` builds the
 * skeleton, the mix data and the animation state on top. Each `update` advances the state and
 * poses the skeleton; `draw` turns the current pose into vertices and hands the renderer one
 * command per visible batch. Vertices, geometry and commands are members reused from frame to
 * frame, and the commands are given pointers into them.
 */
#include "spine/engine/SkeletonAnimation.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/math/AffineTransform.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "spine/Atlas.h"
#include "spine/SkeletonData.h"
#include "spine/engine/EngineLogBridge.h"
#include "spine/engine/EngineSkeletonLoader.h"
#include "spine/engine/GLBlendModes.h"

namespace spine {
namespace {

constexpr const char* kLogTag = "spine";

std::unique_ptr<SkeletonData> readSkeleton(const std::string& skeletonFile, const Atlas& atlas,
                                           float scale) {
    std::string error;
    auto data = EngineSkeletonLoader::loadSkeleton(skeletonFile, atlas, scale, &error);
    if (!data) engine::logError(kLogTag, "cannot load skeleton: %s", error.c_str());
    return data;
}

}  // namespace

// `data` is what the node uses and `owned` only decides its lifetime: both name the same object
// when the node owns it, and `owned` is null for shared data. The fields are filled before
// initialisation because `init` fails on null data.
SkeletonAnimation* SkeletonAnimation::createOver(const SkeletonData* data,
                                                 std::unique_ptr<SkeletonData> owned,
                                                 std::unique_ptr<Atlas> atlas) {
    EngineLogBridge::install();
    auto* node = new SkeletonAnimation();
    node->_data = data;
    node->_ownedData = std::move(owned);
    node->_ownedAtlas = std::move(atlas);
    return engine::initAndAutorelease(node);
}

SkeletonAnimation* SkeletonAnimation::createWithData(const SkeletonData* data) {
    return createOver(data, nullptr, nullptr);
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                     const std::string& atlasFile, float scale) {
    std::string error;
    auto atlas = EngineSkeletonLoader::loadAtlas(atlasFile, &error);
    if (!atlas) {
        engine::logError(kLogTag, "cannot load atlas: %s", error.c_str());
        return nullptr;
    }
    // The atlas comes first because the skeleton is read against it. If this read fails, the local
    // pointer frees the atlas on return.
    auto data = readSkeleton(skeletonFile, *atlas, scale);
    if (!data) return nullptr;
    // Taken before the call because the order in which arguments are evaluated is unspecified, and
    // `data` could already have been moved from when `get` ran.
    const SkeletonData* shared = data.get();
    return createOver(shared, std::move(data), std::move(atlas));
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                     const Atlas& atlas, float scale) {
    auto data = readSkeleton(skeletonFile, atlas, scale);
    if (!data) return nullptr;
    const SkeletonData* shared = data.get();
    // No atlas is passed on, so the caller keeps its own alive for as long as the node needs it.
    return createOver(shared, std::move(data), nullptr);
}

bool SkeletonAnimation::init() {
    if (!_data || !Node::init()) return false;
    // Built in order of dependence: the state is made over the mix data, and the skeleton and the
    // mix data over `_data`.
    _skeleton = std::make_unique<Skeleton>(*_data);
    _stateData = std::make_unique<AnimationStateData>(*_data);
    _state = std::make_unique<AnimationState>(*_stateData);
    // Capturing `this` is sound because the node owns the state and destroys it in its own
    // destructor.
    _state->setListener(
        [this](int track, EventType type, TrackEntry* entry, const Event* event, int loopCount) {
            onAnimationStateEvent(track, type, entry, event, loopCount);
        });
    _programState = engine::GLProgramState::getOrCreateWithGLProgramName(
        engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    // Gives the bones world transforms at once, so bounds asked for before the first `update`
    // describe the pose the skeleton starts in.
    _skeleton->updateWorldTransform();
    scheduleUpdate();
    return true;
}

SkeletonAnimation::~SkeletonAnimation() {
    // The state goes before the data its entries point into; no notifications on the way.
    _state.reset();
    // These go in the reverse of the order `init` made them. The owned data and then the owned
    // atlas follow after this body, since members are destroyed in reverse order of declaration.
    _stateData.reset();
    _skeleton.reset();
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    TrackEntry* entry = _state->setAnimation(track, name, loop);
    // A null entry is also returned to the caller, who must check it before setting anything on
    // it.
    if (!entry) engine::logWarning(kLogTag, "animation not found: %s", name.c_str());
    return entry;
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                            float delay) {
    TrackEntry* entry = _state->addAnimation(track, name, loop, delay);
    if (!entry) engine::logWarning(kLogTag, "animation not found: %s", name.c_str());
    return entry;
}

TrackEntry* SkeletonAnimation::setEmptyAnimation(int track, float mixDuration) {
    return _state->setEmptyAnimation(track, mixDuration);
}

bool SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    return _stateData->setMix(from, to, duration);
}

void SkeletonAnimation::onAnimationStateEvent(int track, EventType type, TrackEntry* entry,
                                              const Event* event, int loopCount) {
    // An override that does not call this version keeps notifications from the listener set with
    // `setListener`.
    if (_listener) _listener(track, type, entry, event, loopCount);
}

void SkeletonAnimation::applyPose() {
    _state->apply(*_skeleton);
    // Applying the tracks changes the bones' local values; without this step vertices and bounds
    // would still follow the previous pose.
    _skeleton->updateWorldTransform();
}

void SkeletonAnimation::update(float dt) {
    // At time scale -2 a frame of 1/60 s moves the state back by 1/30 s; at 0 time stands still,
    // but the pose is still applied.
    _state->update(dt * _timeScale);
    applyPose();
}

void SkeletonAnimation::buildVertices() {
    const engine::Color3B& color = getDisplayedColor();
    // Bytes become fractions of one, so an opacity of 128 gives an alpha of about 0.502.
    Color tint{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
               getDisplayedOpacity() / 255.0f};
    _geometry.build(*_skeleton, tint, _premultipliedAlpha);
    const auto& source = _geometry.getVertices();
    // Resizing may move the storage, so pointers into `_vertices` must be taken after this, as
    // `draw` does.
    _vertices.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const SkeletonVertex& v = source[i];
        _vertices[i] = {{v.x, v.y, 0.0f}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
    }
}

void SkeletonAnimation::draw(engine::Renderer* renderer, const engine::Mat4& transform,
                             uint32_t flags) {
    buildVertices();
    const auto& batches = _geometry.getBatches();
    // The pool grows to the largest batch count seen and does not shrink: after a frame with five
    // batches, one with three leaves two commands idle. Each command is allocated on its own, so
    // growing the vector does not move those already there.
    while (_commands.size() < batches.size()) {
        _commands.push_back(std::make_unique<engine::TrianglesCommand>());
    }
    const uint16_t* indices = _geometry.getIndices().data();
    for (size_t i = 0; i < batches.size(); ++i) {
        const SkeletonBatch& batch = batches[i];
        auto* texture = static_cast<engine::Texture2D*>(batch.texture);
        // Attachments without a page texture have nothing to show.
        if (!texture || batch.indexCount == 0) continue;
        // Indices count from the batch's own first vertex. With firstVertex 40, firstIndex 60 and
        // indexCount 6, entries 60 to 65 are read and an index of 0 means vertex 40.
        engine::TrianglesCommand::Triangles triangles{&_vertices[batch.firstVertex],
                                                      indices + batch.firstIndex, batch.vertexCount,
                                                      batch.indexCount};
        _commands[i]->init(_globalZOrder, texture, _programState.get(),
                           toBlendFunc(batch.blendMode, _premultipliedAlpha), triangles, transform);
        renderer->addCommand(_commands[i].get());
    }
}

engine::Rect SkeletonAnimation::getSkeletonBounds() const {
    Bounds bounds;
    // The scratch buffer is mutable so that this const query can reuse its memory between calls.
    if (!_skeleton->getBounds(bounds, _boundsScratch)) return {};
    return {bounds.x, bounds.y, bounds.width, bounds.height};
}

engine::Rect SkeletonAnimation::getBoundingBox() const {
    engine::Rect local = getSkeletonBounds();
    // Both sides must be empty to count as nothing drawn; a flat box of 10 x 0 is still
    // transformed.
    if (local.size.width <= 0 && local.size.height <= 0) return {getPosition(), {}};
    return engine::AffineTransform::fromMat4(getNodeToParentTransform()).apply(local);
}

}  // namespace spine
