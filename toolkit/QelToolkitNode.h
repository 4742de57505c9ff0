/*
 * Wraps an engine node class so that a toolkit node can carry a second, protected subtree beside
 * its ordinary children. The life-cycle, cascading and camera calls overridden here go to the
 * engine class first and to the protected node afterwards. Entering and leaving also run a hook of
 * the interaction mixin, ahead of both. Drawing takes the engine's own path until a protected node
 * exists; from then on visit does the traversal itself, so that both sets of nodes go through one
 * call.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "toolkit/QelBase.h"
#include "toolkit/QelProtectedNode.h"

namespace engine {
class Renderer;
}

// The common ground of the toolkit's node classes: an engine node (first base) carrying the
// interaction mixin (second base), with cascading colour and opacity on and an optional
// protected node that shares the node's life cycle, cascading and drawing.
template <typename EngineNode>
class QelToolkitNode : public EngineNode, public QelBase {
public:
    engine::Node* getProtectedNode() { return _protectedNode.get(); }
    bool hasProtectedNode() const { return _protectedNode.exists(); }

    void onEnter() override {
        doOnEnter();
        EngineNode::onEnter();
        _protectedNode.onEnter();
    }

    void onExit() override {
        doOnExit();
        EngineNode::onExit();
        _protectedNode.onExit();
    }

    void cleanup() override {
        EngineNode::cleanup();
        _protectedNode.cleanup();
    }

    void onEnterTransitionDidFinish() override {
        EngineNode::onEnterTransitionDidFinish();
        _protectedNode.onEnterTransitionDidFinish();
    }

    void onExitTransitionDidStart() override {
        EngineNode::onExitTransitionDidStart();
        _protectedNode.onExitTransitionDidStart();
    }

    void updateDisplayedOpacity(uint8_t parentOpacity) override {
        EngineNode::updateDisplayedOpacity(parentOpacity);
        // Runs after the base call because passOpacity gets no value of its own: called earlier,
        // it would come before this node's displayed opacity had changed.
        _protectedNode.passOpacity();
    }

    void updateDisplayedColor(const engine::Color3B& parentColor) override {
        EngineNode::updateDisplayedColor(parentColor);
        _protectedNode.passColor();
    }

    void setCascadeOpacityEnabled(bool enabled) override {
        EngineNode::setCascadeOpacityEnabled(enabled);
        _protectedNode.passOpacity();
    }

    void setCascadeColorEnabled(bool enabled) override {
        EngineNode::setCascadeColorEnabled(enabled);
        _protectedNode.passColor();
    }

    // The protected node is part of this node's own picture, so it always follows.
    void setCameraMask(unsigned short mask, bool applyChildren = true) override {
        EngineNode::setCameraMask(mask, applyChildren);
        // Passes true whatever applyChildren says, so the whole protected subtree gets the mask
        // even when the ordinary children keep theirs.
        if (hasProtectedNode()) getProtectedNode()->setCameraMask(mask, true);
    }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
               uint32_t parentFlags) override {
        if (!hasProtectedNode()) {
            EngineNode::visit(renderer, parentTransform, parentFlags);
            return;
        }
        // This branch replaces the engine's visit, so it has to test visibility itself; a hidden
        // node draws neither its children nor its protected node.
        if (!this->isVisible()) return;
        // The parent's transform and flags are processed before the model-view matrix is handed
        // on, and the children are sorted before they are visited.
        const uint32_t flags = this->processParentFlags(parentTransform, parentFlags);
        this->sortAllChildren();
        const engine::Mat4& modelView = this->_modelViewTransform;
        _protectedNode.visitWithChildren(this->_children, renderer, modelView, flags);
    }

protected:
    QelToolkitNode() {
        // The qualified calls go past the overrides above, so nothing is passed to the protected
        // node during construction.
        EngineNode::setCascadeOpacityEnabled(true);
        EngineNode::setCascadeColorEnabled(true);
    }

private:
    QelProtectedNode _protectedNode{this};
};
