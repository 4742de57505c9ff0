#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"

namespace engine {
class Node;
class RenderTexture;
}  // namespace engine

// A picture of the scene's interface layer (menu page, buttons, thumbnails) shown in its
// place while a tool paints, so that the still interface costs one draw call a frame
// instead of one per picture. The held tool stays live above it.
class InterfaceSnapshot {
public:
    InterfaceSnapshot();
    ~InterfaceSnapshot();
    InterfaceSnapshot(const InterfaceSnapshot&) = delete;
    InterfaceSnapshot& operator=(const InterfaceSnapshot&) = delete;

    // Draws `layer` without `live` into the picture and hides what the picture shows; `live`
    // and its children keep drawing. `size` is the layer's area from its origin.
    void take(engine::Node* layer, engine::Node* live, const engine::Size& size);
    // The same with several live nodes (a tool and what moves with it, a bar that fills);
    // null entries and nodes outside `layer` are left out.
    void take(engine::Node* layer, const std::vector<engine::Node*>& live,
              const engine::Size& size);
    // Shows the live nodes again and the picture goes.
    void release();
    bool isTaken() const { return _layer != nullptr; }

private:
    bool drawPicture(engine::Node* layer, const std::vector<engine::Node*>& live,
                     const engine::Size& size);
    void hideBesidePaths(engine::Node* layer, const std::vector<engine::Node*>& live);

    engine::RefPtr<engine::RenderTexture> _picture;
    engine::Node* _layer = nullptr;
    std::vector<engine::RefPtr<engine::Node>> _hidden;
};
