#pragma once

#include "toolkit/documents/JsonNodeType.h"

namespace engine {
class Node;
}

// Makes the node of each document kind, with cascading colour and opacity on.
class QelDocumentNodes {
public:
    // file1, file2: skeleton and atlas file, particle file, map file (may be null).
    // Null, with a log line, when the kind cannot be made (a skeleton without its files, a
    // tile map, an unknown kind).
    static engine::Node* create(const char* name, JsonNodeType type, const char* file1,
                                const char* file2, bool horizontal);
};
