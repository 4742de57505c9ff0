#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}

class QelBase;

// One entry of a scroll list: a toolkit node and the room it takes along each axis. The
// item holds its node, so a node taken out of the scene stays valid while listed.
class QelScrollItem : public engine::Ref {
public:
    // Null without a node.
    static QelScrollItem* create(QelBase* base, float width, float height);
    // One sprite per picture, tagged with its index, at (x, y), scaled, sized by its scaled
    // content size; pictures that cannot be loaded are left out (log line).
    static std::vector<engine::RefPtr<QelScrollItem>> create(const std::vector<std::string>& files,
                                                             float x, float y, float scale);
    bool init(QelBase* base, float width, float height);

    QelBase* getContentBase() const { return _contentBase; }
    engine::Node* getContentNode() const { return _contentNode.get(); }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }

private:
    QelScrollItem() = default;

    QelBase* _contentBase = nullptr;
    engine::RefPtr<engine::Node> _contentNode;
    float _width = 0.0f;
    float _height = 0.0f;
};
