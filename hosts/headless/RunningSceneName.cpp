/*
 * Tries the cases in a fixed order: no scene, a fade, then the first direct child with a name;
 * "scene" is left for one whose children are all unnamed.
 */
#include "hosts/headless/RunningSceneName.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"

namespace host {

std::string runningSceneName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return "none";
    if (dynamic_cast<engine::TransitionScene*>(scene) != nullptr) return "Transition";
    for (engine::Node* child : scene->getChildren()) {
        if (!child->getName().empty()) return child->getName();
    }
    return "scene";
}

}  // namespace host
