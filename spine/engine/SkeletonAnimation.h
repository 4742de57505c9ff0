#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/renderer/TrianglesCommand.h"
#include "engine/renderer/Vertex.h"
#include "engine/scene/Node.h"
#include "spine/AnimationState.h"
#include "spine/AnimationStateData.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonGeometry.h"

namespace engine {
class GLProgramState;
}

namespace spine {

class Atlas;
class SkeletonData;

// A scene node that plays and draws one skeleton. Every frame it advances its animation
// state by the frame time times its time scale (negative plays backwards), poses the
// skeleton and draws its regions and meshes in batches. Skeleton space is the node's space.
class SkeletonAnimation : public engine::Node {
public:
    // Over data owned elsewhere (a shared cache), which must outlive the node.
    static SkeletonAnimation* createWithData(const SkeletonData* data);
    // Loads the skeleton and atlas through the engine's files; the node owns both. Null
    // (with a log line) when either cannot be read.
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile,
                                             const std::string& atlasFile, float scale = 1);
    // Reads the skeleton with an atlas owned elsewhere; the node owns the data.
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const Atlas& atlas,
                                             float scale = 1);
    bool init() override;
    ~SkeletonAnimation() override;

    Skeleton& getSkeleton() { return *_skeleton; }
    const SkeletonData& getSkeletonData() const { return *_data; }
    AnimationState& getState() { return *_state; }
    AnimationStateData& getStateData() { return *_stateData; }
    bool ownsSkeletonData() const { return _ownedData != nullptr; }

    // --- animation ------------------------------------------------------------------------
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* setEmptyAnimation(int track, float mixDuration);
    void clearTrack(int track) { _state->clearTrack(track); }
    void clearTracks() { _state->clearTracks(); }
    TrackEntry* getCurrent(int track = 0) const { return _state->getCurrent(track); }
    bool setMix(const std::string& from, const std::string& to, float duration);
    void setDefaultMix(float duration) { _stateData->setDefaultMix(duration); }
    // Multiplies the frame time; negative plays backwards (looping animations wrap).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }
    // Receives every notification of every track (after the entry's own listener).
    void setListener(AnimationStateListener listener) { _listener = std::move(listener); }

    // --- skeleton -------------------------------------------------------------------------
    bool setSkin(const std::string& name) { return _skeleton->setSkin(name); }
    bool setAttachment(const std::string& slot, const std::string& attachment) {
        return _skeleton->setAttachment(slot, attachment);
    }
    Bone* findBone(const std::string& name) const { return _skeleton->findBone(name); }
    Slot* findSlot(const std::string& name) const { return _skeleton->findSlot(name); }
    void setToSetupPose() { _skeleton->setToSetupPose(); }
    // Poses the skeleton from the tracks now, without advancing time.
    void applyPose();
    // Textures hold premultiplied colours (the texture cache's default).
    void setPremultipliedAlpha(bool premultiplied) { _premultipliedAlpha = premultiplied; }

    // --- node -----------------------------------------------------------------------------
    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    // The drawn attachments' box in the parent's space; a zero-size box at the position
    // when nothing is drawn.
    engine::Rect getBoundingBox() const override;
    // The same box in node space.
    engine::Rect getSkeletonBounds() const;

    // Fills `vertices` with the current pose's triangles in node space, tinted by the node's
    // displayed colour and opacity; `draw` sends exactly these to the renderer.
    void buildVertices();
    const std::vector<engine::V3F_C4B_T2F>& getVertices() const { return _vertices; }
    const SkeletonGeometry& getGeometry() const { return _geometry; }

protected:
    SkeletonAnimation() = default;
    // Every notification of the state passes here first.
    virtual void onAnimationStateEvent(int track, EventType type, TrackEntry* entry,
                                       const Event* event, int loopCount);

private:
    static SkeletonAnimation* createOver(const SkeletonData* data,
                                         std::unique_ptr<SkeletonData> owned,
                                         std::unique_ptr<Atlas> atlas);

    std::unique_ptr<Atlas> _ownedAtlas;
    std::unique_ptr<SkeletonData> _ownedData;
    const SkeletonData* _data = nullptr;
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationStateData> _stateData;
    std::unique_ptr<AnimationState> _state;
    AnimationStateListener _listener;
    float _timeScale = 1;
    bool _premultipliedAlpha = true;

    SkeletonGeometry _geometry;
    std::vector<engine::V3F_C4B_T2F> _vertices;
    std::vector<std::unique_ptr<engine::TrianglesCommand>> _commands;
    engine::RefPtr<engine::GLProgramState> _programState;
    mutable std::vector<float> _boundsScratch;
};

}  // namespace spine
