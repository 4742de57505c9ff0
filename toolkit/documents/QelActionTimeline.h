#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/timeline/ActionTimeline.h"
#include "toolkit/documents/QelJson.h"

namespace engine::timeline {
class Frame;
class PointFrame;
class Timeline;
}  // namespace engine::timeline

// A document's timeline. It binds timelines to nodes by the toolkit's animation action tag
// (the user value for engine nodes) without entering nested documents, or to one animation
// target; a finished play that does not loop is done and leaves its node. Position frames
// can be edited so an animation runs relative to where a node stands.
class QelActionTimeline : public engine::timeline::ActionTimeline {
public:
    static constexpr int kTag = 32019;

    static QelActionTimeline* create();
    // From a document's content; null when "Animation" is missing or shorter than a frame.
    static QelActionTimeline* createActionTimeline(const Json& content);
    // Null for a timeline object without frames it can read.
    static engine::timeline::Timeline* readTimeline(const Json& json);
    static engine::timeline::Frame* readVisibleFrame(const Json& json);
    static engine::timeline::Frame* readPositionFrame(const Json& json);
    static engine::timeline::Frame* readScaleFrame(const Json& json);
    static engine::timeline::Frame* readRotationSkewFrame(const Json& json);
    static engine::timeline::Frame* readColorFrame(const Json& json);
    static engine::timeline::Frame* readEventFrame(const Json& json);
    static engine::timeline::Frame* readTextureFrame(const Json& json);
    static engine::timeline::Frame* readAlphaFrame(const Json& json);
    static engine::timeline::Frame* readAnchorPointFrame(const Json& json);
    static engine::timeline::Frame* readZOrderFrame(const Json& json);
    static engine::timeline::Frame* readInnerActionFrame(const Json& json);
    // Frame index, tween switch and easing, common to every frame.
    static void readFrameEasingData(engine::timeline::Frame* frame, const Json& json);

    engine::Node* getAnimationTarget() const { return _animationTarget.get(); }
    // Every timeline animates this node.
    void setAnimationTarget(engine::Node* node) { _animationTarget = node; }
    // Binds to `node` and shows frame 0.
    void gotoFrame(engine::Node* node);
    // Seconds of the named range (the whole duration for an empty name); 0 when unknown.
    float getAnimationDuration(const std::string& name) const;
    // Stops every action of the nodes below `node` that this timeline animates (not inside
    // nested documents).
    void stopAllNodeAction(engine::Node* node);
    // Keeps only the timelines that touch the named range; with framesOnly also only the
    // frames inside it.
    void removeOtherAnimationTimeline(const std::string& name, bool framesOnly);
    // Lets go of the bound nodes.
    void releaseNodes() { unbindTimelines(); }

    // --- position frames -----------------------------------------------------------------
    void setPositionFrameOffset(const engine::Vec2& offset);
    void setPositionFrameOffset(const std::string& nodeName, const engine::Vec2& offset);
    void setPositionFrameRelative(engine::Node* node);
    void setFirstKeyframePosition();
    void setLastKeyframePosition(const engine::Vec2& position);
    void setKeyframePosition(int index, const engine::Vec2& position);

    QelActionTimeline* clone() const override;
    bool isDone() const override;
    void startWithTarget(engine::Node* target) override;

protected:
    QelActionTimeline() = default;

private:
    static int actionTagOf(engine::Node* node);
    // Depth first, parents before children, not into nested documents.
    template <typename Visit>
    static void walk(engine::Node* node, const Visit& visit);
    // The walk over every node below `start` (a document layer itself, usually).
    template <typename Visit>
    static void walkBelow(engine::Node* start, const Visit& visit);
    // The i-th position frame of `timeline`; null when it has fewer (a negative i counts
    // from the end).
    static engine::timeline::PointFrame* positionFrameAt(engine::timeline::Timeline* timeline,
                                                         int index);

    engine::RefPtr<engine::Node> _animationTarget;
};
