#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// One key-frame animation of a generation-1 document: an action per animated node. Each
// play runs fresh copies, so an animation can be played again while it runs.
class QelJsonAnimation : public engine::Ref {
public:
    static QelJsonAnimation* create(float duration, bool loop);

    // The action's tag tells it apart from the node's other actions.
    void addNodeAction(engine::Node* node, engine::Action* action);
    bool isEmpty() const { return _nodes.empty(); }
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    bool isLoop() const { return _loop; }

    // stopAll: every action of each node stops first, else only this animation's.
    void playAnimation(bool stopAll);
    void stopAnimation();
    bool isAnimationPlaying() const;

private:
    QelJsonAnimation(float duration, bool loop) : _duration(duration), _loop(loop) {}

    std::vector<engine::RefPtr<engine::Node>> _nodes;
    std::vector<engine::RefPtr<engine::Action>> _actions;
    float _duration;
    bool _loop;
};
