#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Mat4.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

// The one extra child a toolkit node may own outside its child list (an image view's
// nine-slice picture, a button's title). It is drawn between the owner's negative-z
// children and the others, and goes through the owner's life cycle, cascading and clean-up
// with it. Owner classes forward those calls here.
class QelProtectedNode {
public:
    explicit QelProtectedNode(engine::Node* owner) : _owner(owner) {}
    ~QelProtectedNode();
    QelProtectedNode(const QelProtectedNode&) = delete;
    QelProtectedNode& operator=(const QelProtectedNode&) = delete;

    // Created on first use, with cascading colour and opacity on.
    engine::Node* get();
    bool exists() const { return static_cast<bool>(_node); }

    void onEnter();
    void onExit();
    void cleanup();
    void onEnterTransitionDidFinish();
    void onExitTransitionDidStart();
    // After the owner's displayed opacity or colour, or its cascading switches, changed.
    void passOpacity();
    void passColor();

    // Negative-z children, the owner's own drawing, this node, then the other children;
    // the children must be sorted. Called every frame, so nothing here allocates.
    void visitWithChildren(const std::vector<engine::Node*>& children, engine::Renderer* renderer,
                           const engine::Mat4& modelView, uint32_t flags);

private:
    engine::Node* _owner;
    engine::RefPtr<engine::Node> _node;
};
