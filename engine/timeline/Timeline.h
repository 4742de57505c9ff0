#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Frame.h"

namespace engine::timeline {

class ActionTimeline;

// The key frames of one property of the nodes that carry one action tag, in frame order.
// While bound, the timeline holds its node, so a node removed mid-animation stays valid
// until the timeline lets go.
class Timeline : public Ref {
public:
    static Timeline* create();

    int getActionTag() const { return _actionTag; }
    void setActionTag(int tag) { _actionTag = tag; }
    Node* getNode() const { return _node.get(); }
    void setNode(Node* node) { _node = node; }
    ActionTimeline* getActionTimeline() const { return _actionTimeline; }
    void setActionTimeline(ActionTimeline* action) { _actionTimeline = action; }

    // Frames keep the order they are added in, which is frame order in documents.
    void addFrame(Frame* frame);
    void removeFrame(Frame* frame);
    const std::vector<RefPtr<Frame>>& getFrames() const { return _frames; }

    // Shows the state at `frameIndex` as a jump: enters the key frame at or before it (the
    // first one when the index lies before all of them) and blends toward the next.
    void gotoFrame(int frameIndex);
    // Plays forward from `from` (excluded) to `to` (included): enters every key frame passed,
    // each at its own index, then blends at `to`.
    void stepToFrame(int from, int to);

    Timeline* clone() const;

private:
    Timeline() = default;
    // Index into _frames of the last key frame at or before `frameIndex`; -1 when none.
    int keyFrameAt(int frameIndex) const;
    void blendAt(int frameIndex, int key);

    int _actionTag = 0;
    std::vector<RefPtr<Frame>> _frames;
    RefPtr<Node> _node;
    ActionTimeline* _actionTimeline = nullptr;
};

}  // namespace engine::timeline
