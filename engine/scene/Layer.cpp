/*
 * Makes a node that covers the design area, failing if the base node's init fails.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"

namespace engine {

Layer* Layer::create() {
    return initAndAutorelease(new Layer());
}

bool Layer::init() {
    if (!Node::init()) return false;
    coverDesignArea();
    return true;
}

}  // namespace engine
