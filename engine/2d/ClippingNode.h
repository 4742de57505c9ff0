#pragma once

#include "engine/base/RefPtr.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (or, inverted, only where it does
// not). The stencil is drawn into the stencil buffer, never on screen, in this node's
// space. With an alpha threshold below 1, stencil pixels of alpha at or below it do not
// count (the stencil's sprites then draw with the alpha-test program). Clipping nodes nest:
// the inner one shows the intersection of both masks.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil.get(); }
    void setStencil(Node* stencil);
    bool hasContent() const { return !_children.empty(); }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold);
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    ClippingNode() = default;

private:
    void applyAlphaTest(Node* node);

    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
    Renderer* _renderer = nullptr;
    RefPtr<GLProgramState> _alphaTestState;
    CustomCommand _beforeStencil;
    CustomCommand _afterStencil;
    CustomCommand _afterChildren;
};

}  // namespace engine
