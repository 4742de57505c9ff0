/*
 * Masks a node's children by queueing three custom commands around two ordinary visits: begin the
 * mask, draw the stencil, end the mask, draw the children, pop the mask. The callbacks change the
 * renderer's stencil stack when the commands run, not during the visit. The stencil is held apart
 * from the child list, so this class itself passes on the enter, exit and transition events to it.
 */
#include "engine/2d/ClippingNode.h"

#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return initAndAutorelease(new ClippingNode(), stencil);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    // The callbacks capture this node and read its renderer and inverted flag when they run, so
    // the node must outlive its queued commands.
    _beforeStencil.func = [this] {
        if (_renderer) _renderer->getStencilStack().beginMask(_inverted);
    };
    _afterStencil.func = [this] {
        if (_renderer) _renderer->getStencilStack().endMask();
    };
    _afterChildren.func = [this] {
        if (_renderer) _renderer->getStencilStack().pop();
    };
    for (CustomCommand* command : {&_beforeStencil, &_afterStencil, &_afterChildren}) {
        command->repeatable = true;
    }
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (_stencil.get() == stencil) return;
    // The old stencil has to leave before the assignment, which drops this node's reference and
    // may destroy it. The new one is entered only if this node is already running; otherwise
    // onEnter does it later.
    if (_stencil && _running) _stencil->onExit();
    _stencil = stencil;
    if (_stencil) {
        applyAlphaTest(_stencil.get());
        if (_running) _stencil->onEnter();
    }
}

void ClippingNode::setAlphaThreshold(float threshold) {
    _alphaThreshold = clampf(threshold, 0.0f, 1.0f);
    if (_stencil) applyAlphaTest(_stencil.get());
}

// Walks the whole subtree, but only sprites get the alpha-test program. Nodes added below the
// stencil afterwards are not reached until the threshold or the stencil is set again.
void ClippingNode::applyAlphaTest(Node* node) {
    if (_alphaThreshold >= 1.0f) return;
    // One state is made on first need and shared by all the stencil's sprites, so setting its
    // uniform once changes the threshold for each of them.
    if (!_alphaTestState) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(
            GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MVP);
        _alphaTestState = GLProgramState::create(program);
    }
    if (!_alphaTestState) return;
    _alphaTestState->setUniformFloat(GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE, _alphaThreshold);
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setGLProgramState(_alphaTestState.get());
    for (Node* child : node->getChildren()) applyAlphaTest(child);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    // Without a stencil there is nothing to mask by, so the children draw unclipped.
    if (!_stencil) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    _renderer = renderer;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _beforeStencil.init(_globalZOrder);
    _beforeStencil.stateKey = _inverted ? 1 : 0;
    renderer->addCommand(&_beforeStencil);
    // Only the stencil's own commands may fall between these two calls; the children are queued
    // after the mask has ended.
    renderer->beginMaskQueueing();
    _stencil->visit(renderer, _modelViewTransform, flags);
    renderer->endMaskQueueing();
    _afterStencil.init(_globalZOrder);
    renderer->addCommand(&_afterStencil);
    Node::visit(renderer, parentTransform, parentFlags);
    // The pop must follow the children, or the mask would stay in force for whatever is drawn
    // next.
    _afterChildren.init(_globalZOrder);
    renderer->addCommand(&_afterChildren);
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

// Leaves in the reverse order of onEnter: the stencil first, then this node.
void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

}  // namespace engine
