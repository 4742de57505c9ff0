#pragma once

#include <cstdint>

#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/scene/Layer.h"
#include "toolkit/QelToolkitNode.h"

// A container that carries the interaction mixin. It is touched wherever one of its toolkit
// children is (or inside its own content rectangle when it has none), passes picture loads
// and swaps to its toolkit children, and can clip its drawing to a rectangle.
class QelLayer : public QelToolkitNode<engine::Layer> {
public:
    static QelLayer* create();

    int getQelInstanceType() const override { return kInstanceLayer; }

    // Lets a subclass preset the hit-area bounds before the children widen them.
    virtual void initContentRectInWorldEdge(float* minX, float* minY, float* maxX, float* maxY) {}

    // Loading shows the layer and loads every toolkit child; unloading hides and unloads.
    void loadSpriteTexture(bool async) override;
    void unloadSpriteTexture() override;
    engine::Size getContentScaleSize() override;
    // The union of the toolkit children's hit areas, or the layer's own rectangle.
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;
    virtual engine::Rect getSelfRectInWorld();
    virtual engine::Rect getSelfRectInNode();
    QelBase* clone(bool copyCallbacks, bool copyChildren) override;
    void loadSpriteTextureAddSuffix(const char* suffix, const char* replacement,
                                    bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;

    // The rectangle is in the layer's space, or its parent's when `inParentSpace`; setting
    // it turns clipping on. Clipped layers inside clipped layers draw in the intersection.
    void setClipArea(const engine::Rect& area, bool inParentSpace);
    void setClipEnabled(bool enabled) { _clipEnabled = enabled; }
    bool isClipAreaEnabled() const { return _clipEnabled; }
    const engine::Rect& getClipArea() const { return _clipArea; }
    // The clip rectangle in frame-buffer pixels at the last draw (before intersecting).
    const engine::Rect& getClipRectInPixels() const { return _clipRectInPixels; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
               uint32_t parentFlags) override;

protected:
    QelLayer();

private:
    engine::Rect clipAreaInWorld(const engine::Mat4& parentTransform) const;
    void beginClip();
    void endClip();

    bool _clipEnabled = false;
    engine::Rect _clipArea;
    bool _clipInParentSpace = false;
    engine::Rect _clipWorldRect;
    engine::Rect _clipRectInPixels;
    engine::Renderer* _clipRenderer = nullptr;
    engine::CustomCommand _beginClipCommand;
    engine::CustomCommand _endClipCommand;
};
