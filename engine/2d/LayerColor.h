#pragma once

#include <array>

#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/TrianglesCommand.h"
#include "engine/renderer/Vertex.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour and opacity (the node's own). Without a size it covers
// the design area.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setContentSize(const Size& size) override;

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return _programState.get(); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    // Fills the corner colours (bl, br, tl, tr) from the displayed colour and opacity.
    virtual void updateColor();
    void setCornerColor(size_t corner, const Color3B& color, float opacity);

    std::array<V3F_C4B_T2F, 4> _verts{};  // bl, br, tl, tr
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<GLProgramState> _programState;
    // The standard program outputs the vertex colour, so opaque corners need no blending.
    bool _defaultProgram = true;
    TrianglesCommand _command;
};

}  // namespace engine
