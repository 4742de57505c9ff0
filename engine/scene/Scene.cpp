/*
 * Creates autoreleased scenes; init reports failure from Node::init before any sizing is done.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"

namespace engine {

Scene* Scene::create() {
    return initAndAutorelease(new Scene());
}

bool Scene::init() {
    if (!Node::init()) return false;
    coverDesignArea();
    return true;
}

}  // namespace engine
