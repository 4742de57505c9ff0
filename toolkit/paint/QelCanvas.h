#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "toolkit/QelLayer.h"
#include "toolkit/paint/QelCanvasUndoStack.h"

class QelPen;

namespace engine {
class Image;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace engine

enum CanvasUndoType {
    UndoCleared = 0,
    UndoPushed = 1,
    UndoApplied = 2,
    UndoPushedDropFirst = 3,
};

// A painting surface of a fixed pixel size: a render texture holding the picture and a pen
// that stamps a brush along paths into it. Painted by touch on its own, or driven by an
// owner that forwards touches. Strokes in progress may go to a temporary render first (kept
// apart, smoothed, or merged at the end); undo keeps whole snapshots.
class QelCanvas : public QelLayer {
public:
    using TouchDrawCallback = std::function<void(QelCanvas*, engine::Touch*)>;
    using UndoCallback = std::function<void(QelCanvas*, CanvasUndoType)>;

    static constexpr int kTempZOrder = 10;
    static constexpr int kPenRenderZOrder = 98;
    static constexpr int kPenZOrder = 100;
    // Smooth strokes ignore finger moves shorter than this.
    static constexpr float kSmoothMinMove = 5.0f;

    // Null (with a log line) for a size no texture or snapshot can hold.
    static QelCanvas* create(float width, float height);

    virtual void doEventUndoChanged(CanvasUndoType type);

    void setCanvasSize(float width, float height);
    engine::Size getCanvasSize() const;

    void setPen(QelPen* pen);
    QelPen* getPen() const { return _pen; }

    // --- drawing by the owner -------------------------------------------------------------
    void beginDraw();
    void endDraw();
    void beginDrawWithClear(float r, float g, float b, float a);
    void drawPoint(const engine::Vec2& point);
    void drawLine(const engine::Vec2& from, const engine::Vec2& to);
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                    const engine::Vec2& p1);
    void drawSmoothLine(const std::vector<engine::Vec2>& points, float smoothness);
    void beginContinuousLine(bool useLayers);
    void endContinuousLine(bool finished);
    void drawSprite(engine::Sprite* sprite, const engine::Vec2& position);
    void beginRenderVisit();
    void endRenderVisit();
    void clear(float r, float g, float b, float a);
    void clearWithRandomColor();
    void setRandomCanvasColorArray(const std::vector<engine::Color3B>& colours) {
        _randomColours = colours;
    }

    // --- touch ----------------------------------------------------------------------------
    void setTouchDrawEnabled(bool enabled, bool tempOnly, bool smooth, bool pointOnly);
    bool isTouchDrawEnabled() const { return _touchDrawEnabled; }
    void setTouchDrawOffset(const engine::Vec2& offset, bool offsetInNodeSpace);
    const engine::Vec2& getTouchDrawOffset() const { return _touchOffset; }
    void setTouchDrawOutside(bool outside) { _touchDrawOutside = outside; }
    void setTouchDrawFlipY(bool flip) { _flipY = flip; }
    bool isTouchDrawFlipY() const { return _flipY; }
    // In canvas coordinates; the whole canvas again after each size change.
    void setCustomizeTouchRect(const engine::Rect& rect) { _touchRect = rect; }
    const engine::Rect& getTouchDrawRect() const { return _touchRect; }
    bool isTouchDrawing() const { return _touchDrawing; }
    const std::vector<engine::Vec2>& getTouchDrawPoints() const { return _touchPoints; }
    const std::vector<engine::Vec2>& getTouchDrawSmoothPoints() const { return _smoothPoints; }
    void setOnTouchDrawBegan(TouchDrawCallback callback) { _onBegan = std::move(callback); }
    void setOnTouchDrawBeganAfter(TouchDrawCallback callback) {
        _onBeganAfter = std::move(callback);
    }
    void setOnTouchDrawing(TouchDrawCallback callback) { _onDrawing = std::move(callback); }
    void setOnTouchDrawEnd(TouchDrawCallback callback) { _onEnd = std::move(callback); }

    // For an owner that forwards touches: no switch, rectangle or enabled check.
    void doTouchBegan(engine::Touch* touch);
    void doTouchMoved(engine::Touch* touch);
    void doTouchEnded(engine::Touch* touch);

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // --- undo -----------------------------------------------------------------------------
    // A shared stack is adopted instead of one of the canvas's own.
    void setEnableUndo(bool enable, int maxCount, QelCanvasUndoStack* sharedStack = nullptr);
    bool isEnableUndo() const { return static_cast<bool>(_undo); }
    bool isUndoAble() const { return _undo && !_undo->empty(); }
    size_t getUndoSize() const { return _undo ? _undo->size() : 0; }
    void pushUndo();
    bool undo();
    void clearUndo(bool notify);
    void releaseUndoTextures() { clearUndo(false); }
    void setOnUndoChanged(UndoCallback callback) { _onUndoChanged = std::move(callback); }

    // --- read-back and copies -------------------------------------------------------------
    engine::Sprite* getCanvasSprite() const;
    engine::RenderTexture* getRender() const { return _mainRender; }
    engine::RenderTexture* getTempRender() const { return _tempRender; }
    // Upright; the caller releases it.
    engine::Image* getCanvasImageNew();
    bool readCanvasImage(engine::Image* image);
    void cloneTo(QelCanvas* other);
    QelBase* clone(bool copyCallbacks, bool copyChildren) override;

    void recreateRender(bool flipOld);
    void createTempRender();
    void recreateTempRender();
    void createPenRender();
    void recreatePenRender();

    static void setUseRenderQueueMode(bool queued);
    static bool isUseRenderQueueMode();

    void onEnter() override;
    void onExit() override;

    bool init(float width, float height);

protected:
    QelCanvas() = default;

private:
    engine::RenderTexture* makeRender();
    void replaceRender(engine::RenderTexture*& slot, int zOrder);
    engine::Vec2 touchPoint(engine::Touch* touch) const;
    // Opens a render for canvas drawing: immediate unless the queue mode is on.
    void openRender(engine::RenderTexture* render, bool withClear = false);
    void closeRender(engine::RenderTexture* render);
    void clearRender(engine::RenderTexture* render);
    void drawRenderInto(engine::RenderTexture* target, engine::RenderTexture* source, bool flip);
    static void flushRenderer();
    bool penIsDoubleInLine() const;

    int _width = 0;
    int _height = 0;
    engine::RenderTexture* _mainRender = nullptr;
    engine::RenderTexture* _tempRender = nullptr;
    engine::RenderTexture* _penRenders[2] = {nullptr, nullptr};
    engine::RenderTexture* _drawTarget = nullptr;
    QelPen* _pen = nullptr;

    bool _touchDrawEnabled = false;
    bool _tempOnly = false;
    bool _smooth = false;
    bool _pointOnly = false;
    bool _touchDrawing = false;
    bool _touchDrawOutside = false;
    engine::Rect _touchRect;
    engine::Vec2 _touchOffset;
    bool _offsetInNodeSpace = true;
    bool _flipY = false;
    engine::Vec2 _lastPoint;
    std::vector<engine::Vec2> _touchPoints;
    std::vector<engine::Vec2> _smoothPoints;
    std::vector<engine::Color3B> _randomColours;
    engine::RefPtr<QelCanvasUndoStack> _undo;

    TouchDrawCallback _onBegan;
    TouchDrawCallback _onBeganAfter;
    TouchDrawCallback _onDrawing;
    TouchDrawCallback _onEnd;
    UndoCallback _onUndoChanged;
};
