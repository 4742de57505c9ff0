#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A textured quad. The content size is the frame's untrimmed size; the quad sits inside
// it at the frame's trim offset. Colour and opacity go into the vertex colours (multiplied
// into RGB for premultiplied textures). Same-texture sprites batch into one draw call.
class Sprite : public Node {
public:
    // An empty sprite: with a texture rectangle set it draws a white rectangle (tint it).
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    // Every other initialisation ends here.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // --- texture and frame -----------------------------------------------------------------
    // Keeps the texture rectangle when one was set, else shows the whole texture.
    virtual void setTexture(Texture2D* texture);
    // Loads through the texture cache; a missing file keeps the current texture.
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture.get(); }
    // Rectangle in texture pixels, origin top left; also sets the content size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    const Vec2& getOffsetPosition() const { return _offset; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A new frame describing what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // --- look ------------------------------------------------------------------------------
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    virtual void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setOpacityModifyRGB(bool value) override { _opacityModifyRGB = value; }
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

    // --- program ---------------------------------------------------------------------------
    // The program's shared state (no values of its own).
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return _programState.get(); }

    // The quad in node space with this frame's colours.
    const V3F_C4B_T2F_Quad& getQuad();
    // Node-space corners and colours for drawing through a batch.
    void updateQuadColor();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Sprite() = default;
    // Through the texture cache; null with a log line.
    static Texture2D* loadTexture(const std::string& filename);
    void updateQuadVertices();
    void updateQuadTexCoords();
    void updateBlendFunc();

    RefPtr<Texture2D> _texture;
    RefPtr<GLProgramState> _programState;
    Rect _rect;
    bool _rectRotated = false;
    bool _rectSet = false;
    Vec2 _offset;  // trim offset, y up, unflipped
    bool _flippedX = false;
    bool _flippedY = false;
    bool _opacityModifyRGB = true;
    // Drawn with the standard program, whose output is texture times vertex colour.
    bool _defaultProgram = true;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad _quad{};
    QuadCommand _quadCommand;
};

}  // namespace engine
