#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows. It covers the design area and is positioned by its
// bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
