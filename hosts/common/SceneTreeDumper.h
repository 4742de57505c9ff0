#pragma once

#include <string>

namespace engine {
class Node;
}

namespace host {

// The scene graph as JSON, for tours and end-to-end checks. Each node becomes
// {"type", "name", "tag", "position": [x, y], "size": [w, h], "visible", "opacity",
//  "zOrder", "children": [...]}, children in drawing order.
class SceneTreeDumper {
public:
    static std::string toJson(const engine::Node* root);
    // False (with a log line) when the file cannot be written.
    static bool writeFile(const engine::Node* root, const std::string& path);
    // The class name without namespaces ("Sprite" for an engine::Sprite).
    static std::string typeName(const engine::Node& node);
};

}  // namespace host
