/*
 * Runs a fade through a colour as one action sequence on a full-window overlay. Initialisation
 * adds the overlay to what the base class sets up. Entering the scene starts the sequence, whose
 * callbacks drive the base class's switch and finish steps.
 */
#include "engine/director/TransitionFade.h"

#include "engine/2d/LayerColor.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"

namespace engine {

namespace {
// Above anything a subclass or a game might add to the transition.
constexpr int kOverlayZOrder = 1 << 20;
}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return initAndAutorelease(new TransitionFade(), &TransitionFade::initWithDuration, duration,
                              scene, color);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    const Size size = Director::getInstance()->getWinSize();
    // Alpha 0 keeps the colour unseen until the fade raises the opacity.
    _overlay = LayerColor::create(Color4B(color, 0), size.width, size.height);
    if (_overlay == nullptr) return false;
    addChild(_overlay, kOverlayZOrder);
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    const float half = getDuration() / 2.0f;
    _overlay->setOpacity(0);
    // The order matters: the scenes swap while the overlay is opaque, and finish comes after it
    // has cleared. A duration of 1 second gives two halves of 0.5.
    _overlay->runAction(
        Sequence::create(FadeIn::create(half), CallFunc::create([this] { switchScenes(); }),
                         FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

}  // namespace engine
