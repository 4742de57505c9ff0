#pragma once

#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A nine-slice sprite: the corners keep their size, the edges stretch along one axis and
// the centre along both, so a small picture fills any preferred size. Cap insets name the
// centre slice in the frame's pixels (origin top left); a zero rectangle takes the middle
// third. When the preferred size is smaller than both caps, the caps shrink to fit.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                               const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect::ZERO);

    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float value);
    void setInsetTop(float value);
    void setInsetRight(float value);
    void setInsetBottom(float value);
    // The preferred size is the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return _contentSize; }
    const Size& getOriginalSize() const { return _rect.size; }
    Texture2D* getTexture() const { return _texture.get(); }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // Null is ignored, as a sprite does.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return _programState.get(); }
    void setGLProgram(GLProgram* program);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Scale9Sprite() = default;

private:
    Rect effectiveInsets() const;
    Tex2F texCoordAt(float fx, float fy) const;
    void buildQuads();

    RefPtr<Texture2D> _texture;
    RefPtr<GLProgramState> _programState;
    Rect _rect;
    bool _rotated = false;
    Rect _capInsets;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::array<V3F_C4B_T2F_Quad, 9> _quads{};
    size_t _quadCount = 0;
    QuadCommand _command;
};

}  // namespace engine
