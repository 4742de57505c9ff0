#pragma once

#include <string>

class QelLayerJson;

// A built document as JSON: its node tree (every node with its name, engine type, document
// kind, tag, transform, size, colour, opacity, visibility, z-order and children; nested
// documents expanded) and its animations with their frame ranges.
class DocumentTree {
public:
    static std::string toJson(QelLayerJson* layer);
};
