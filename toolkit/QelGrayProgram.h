#pragma once

namespace engine {
class Node;
}

// Where grey drawing plugs in. Turning grey off gives a sprite the engine's standard
// sprite program back. The toolkit's grey program does not exist yet, so turning grey on
// only logs for now and the node keeps drawing in colour.
class QelGrayProgram {
public:
    // Only engine sprites and nine-slice sprites have a program; other nodes are left alone.
    static void apply(engine::Node* node, bool gray);
};
