#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class EventListenerTouchOneByOne;

// A scene that stands between two others while one changes into the other. The director
// runs it like any scene; it draws the outgoing and the incoming scene itself and hands the
// life-cycle calls on:
//   start:            out.onExitTransitionDidStart
//   switchScenes():   out hidden, out.onExit; in shown, in.onEnter
//   finish():         the director replaces the transition by the incoming scene at the next
//                     frame; then in.onEnterTransitionDidFinish and out.cleanup (after a
//                     replace; a push keeps the outgoing scene for a later pop)
// New touches are swallowed while it runs (other events flow on). Subclasses animate and call the
// two steps in order.
class TransitionScene : public Scene {
public:
    float getDuration() const { return _duration; }
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    // The outgoing scene is the one running now. False (with a log line) without an
    // incoming scene, or when it is the running one.
    bool initWithDuration(float seconds, Scene* inScene);
    void switchScenes();
    void finish();

private:
    // Called when the transition leaves the screen before it finished (another scene
    // replaced it): the scenes it drew leave with it.
    void abandonScenes();
    void blockTouches();
    void unblockTouches();

    float _duration = 0.0f;
    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    bool _switched = false;
    bool _finished = false;
    bool _cleanupOutScene = true;
    EventListenerTouchOneByOne* _touchBlocker = nullptr;
};

}  // namespace engine
