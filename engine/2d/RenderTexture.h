#pragma once

#include <memory>
#include <vector>

#include "engine/2d/sprites/Sprite.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/gl/FrameBuffer.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class Renderer;

// A texture to draw into. Between begin() and end(), nodes visited with the renderer draw
// into the texture instead of the screen, in a space of width x height units with the
// origin at the bottom left. Queued (the default): that drawing runs when the renderer next
// renders, in order with the frame. Immediate: end() draws it at once and returns.
// The picture is shown by getSprite(), drawn as this node's content (content size = the
// size, anchor in the middle). Rows are stored bottom row first.
class RenderTexture : public Node {
public:
    // One pixel per unit.
    static RenderTexture* create(int width, int height);
    // `pixelsPerUnit` sets the resolution (e.g. the view's scale to match the screen);
    // with `withStencil` clipping nodes work inside.
    static RenderTexture* create(float width, float height, float pixelsPerUnit,
                                 bool withStencil = false);
    bool initWithSize(float width, float height, float pixelsPerUnit, bool withStencil);
    ~RenderTexture() override;

    void begin();
    // Clears to the colour (0..1 per channel) before the drawing.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Fills the whole texture with the colour.
    void clear(float r, float g, float b, float a);
    // Visits `node` (and its children) into the texture at its own transform; only between
    // begin() and end().
    void drawNode(Node* node);

    void setImmediateMode(bool immediate) { _immediate = immediate; }
    bool isImmediateMode() const { return _immediate; }

    // A new image of the picture (the caller releases it); `upright` puts the top row first,
    // else rows are as stored. Pending queued drawing into this texture is rendered first.
    // Null (with a log line) without a GL context.
    Image* newImage(bool upright = true);
    // The same into an existing image (its pixels are replaced).
    bool readIntoImage(Image* image, bool upright = true);
    // Replaces the picture with an image of the texture's pixel size; `upright` says the
    // image's top row comes first (as newImage(true) gives).
    bool replaceFromImage(const Image* image, bool upright = true);

    Sprite* getSprite() const { return _sprite.get(); }
    Texture2D* getTexture() const { return _texture.get(); }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    RenderTexture() = default;

private:
    // One begin/end pair; several may be queued in one frame.
    struct Pass {
        CustomCommand before;
        CustomCommand after;
        bool clear = false;
        Color4F clearColor;
        int savedFramebuffer = 0;
        int savedViewport[4] = {0, 0, 0, 0};
        bool savedScissor = false;
        bool savedStencil = false;
        int savedStencilDepth = 0;
        bool queued = false;
        Renderer* renderer = nullptr;
    };

    void beginPass(bool clear, const Color4F& color);
    Pass* acquirePass();
    void onBegin(Pass& pass);
    void onEnd(Pass& pass);
    // The renderer went away with the pass still queued.
    void onDropped(Pass& pass);
    bool ensureFrameBuffer();
    // Widens the texture's painted bounds by what the open pass queued.
    void notePaintedBounds(const Renderer& renderer);
    bool readPixels(bool upright, Data& out);
    void flushPendingPasses();

    RefPtr<Texture2D> _texture;
    RefPtr<Sprite> _sprite;
    FrameBuffer _frameBuffer;
    bool _withStencil = false;
    bool _immediate = false;
    float _pixelsPerUnit = 1.0f;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _size;
    bool _needsInitialClear = true;

    std::vector<std::unique_ptr<Pass>> _passes;
    size_t _passesInUse = 0;
    size_t _passesPending = 0;  // queued, not yet executed
    Pass* _openPass = nullptr;
};

}  // namespace engine
