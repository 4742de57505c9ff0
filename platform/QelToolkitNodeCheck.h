#pragma once

namespace engine {
class Node;
}

// Whether a node is one of the toolkit's interactive nodes. The toolkit sits above this
// layer, so it hands over its test when its first node is made; before that no node can be
// one, and the answer is false.
class QelToolkitNodeCheck {
public:
    using Check = bool (*)(const engine::Node* node);

    static void install(Check check);
    static bool isToolkitNode(const engine::Node* node);
};
