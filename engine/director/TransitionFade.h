#pragma once

#include "engine/director/TransitionScene.h"
#include "engine/math/Color.h"

namespace engine {

class LayerColor;

// Fades the outgoing scene into a colour over the first half, then the colour away from
// the incoming scene over the second half. An overlay layer above both scenes carries the
// colour; its fade runs as actions, so it keeps time with the scheduler.
class TransitionFade : public TransitionScene {
public:
    // Null (with a log line) without a scene, or when it is the one running.
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::BLACK);

    void onEnter() override;

protected:
    TransitionFade() = default;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

private:
    LayerColor* _overlay = nullptr;
};

}  // namespace engine
