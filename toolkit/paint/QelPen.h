#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/scene/Node.h"
#include "toolkit/paint/QelPenSprite.h"

namespace engine {
class RenderTexture;
}

// Turns paths into paint: stamps a brush picture one draw step apart along lines and curves
// into the render texture that is open for drawing. Stamps may vary in colour, size and
// rotation. The stamp sprites are not children; they are drawn directly at each stamp.
// Positions are in the open render texture's units. Main thread only.
class QelPen : public engine::Node {
public:
    // A curve's two control points at one of its points.
    struct ControlPoints {
        engine::Vec2 incoming;
        engine::Vec2 outgoing;
    };

    // Null (with a log line) when the picture cannot be loaded.
    static QelPen* create(const std::string& pictureFile);

    // --- drawing ---------------------------------------------------------------------------
    // Bracket drawing; the outermost pair starts a new stroke. In a continuous line with a
    // render of its own, they open and close that render.
    void beginDraw();
    void endDraw();
    // One stroke over many draws: stamps stay one draw step apart across them.
    virtual void beginDrawContinuousLine();
    virtual void endDrawContinuousLine();
    virtual void drawLine(const engine::Vec2& from, const engine::Vec2& to);
    virtual void drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                            const engine::Vec2& p1);
    virtual void drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c,
                                     const engine::Vec2& p1);
    // A smooth curve through the points (closed when the first equals the last);
    // smoothness 0 picks it per corner.
    virtual void drawSmoothLine(const std::vector<engine::Vec2>& points, float smoothness);
    // Control points at b for the curve a -> b -> c.
    static void computeControlPoint(const engine::Vec2& a, const engine::Vec2& b,
                                    const engine::Vec2& c, ControlPoints& out, float smoothness);

    void setDrawContinuousLineRender(engine::RenderTexture* render);
    engine::RenderTexture* getDrawContinuousLineRender() const;
    bool isDrawContinuousLine() const { return _continuousLine; }
    // After the renderer has drawn the queued stamps, their sprites may be used again.
    void resetBatchIndex() { _batchIndex = -1; }

    // --- size, step, rotation --------------------------------------------------------------
    virtual void setPenSize(float scale);
    virtual float getPenSize() const;
    // Each stamp gets a random scale in [min, max); equal values are a fixed size.
    void setRandomPenSize(float minScale, float maxScale);
    float getMinPenSize() const { return _minSize; }
    float getMaxPenSize() const { return _maxSize; }
    // Spacing of stamps; n <= 0 is ignored.
    virtual void setDrawStep(int step);
    int getDrawStep() const { return _drawStep; }
    void setPenRotate(float degrees);
    float getPenRotation() const { return _penRotation; }
    void setPenAutoRotate(bool autoRotate);
    bool isPenAutoRotate() const { return _autoRotate; }
    // Each stamp turned by a random angle in (-maxDegrees, maxDegrees].
    void setRandomPenRotate(bool randomRotate, int maxDegrees);
    bool isRandomPenRotate() const { return _randomRotate; }
    // The larger side of the stamp at the pen size.
    float getPenTextureSize() const;

    // --- colour, opacity, blending ---------------------------------------------------------
    void setPenColor(const engine::Color3B& color);
    engine::Color3B getPenColor() const { return _penColor; }
    void setPenOpacity(uint8_t opacity);
    uint8_t getPenOpacity() const;
    void setPenBlendMode(const engine::BlendFunc& blend);
    engine::BlendFunc getPenBlendMode() const;
    // Erasing takes paint away where the brush is opaque.
    void setPenEraserMode(bool eraser);
    void setAntiAliasTexParameters();

    void setPenColorArray(const std::vector<engine::Color3B>& colors);
    const std::vector<engine::Color3B>& getPenColorArray() const { return _colors; }
    void setRandomPenColorEveryPoint(bool random);
    bool isRandomPenColorEveryPoint() const { return _randomColorEveryPoint; }
    // A gradient through the colour list, stepsPerColor stamps from one colour to the next.
    void setSmoothPenColorEveryPoint(bool smooth, int stepsPerColor);
    bool isSmoothPenColorEveryPoint() const { return _smoothColorEveryPoint; }
    void randomSmoothPenColor();
    virtual void randomPenColor();
    // A list colour, or three random channels with an empty list.
    engine::Color3B getPenRandomColor() const;
    // Advances the gradient by one stamp; white with an empty list.
    engine::Color3B getNextSmoothPenColor();
    void setSmoothPenColor(int64_t index, int64_t step);
    int getSmoothColorIndex() const { return _colorIndex; }
    int getSmoothColorStep() const { return _colorStep; }
    virtual void backupPenColor();
    virtual void restorePenColor();

    // --- identity --------------------------------------------------------------------------
    const std::string& getPenImageFileName() const { return _pictureFile; }
    virtual bool isDoublePen() const { return false; }
    // A new pen with the same picture, sizes, colour, opacity, rotation, blend and step.
    virtual QelPen* clone() const;
    // How many stamp sprites the pen holds (the list grows to the largest queued batch).
    size_t getStampSpriteCount() const { return _stampSprites.size(); }

protected:
    QelPen() = default;
    bool initWithFile(const std::string& pictureFile);
    // The settings clone() carries over.
    void copySettingsTo(QelPen& other) const;
    // The main stamp sprite is 0; null past the list.
    QelPenSprite* getStampSprite(size_t index) const;

    // One segment; answers whether it moved lastPoint.
    bool _drawLine(const engine::Vec2& from, const engine::Vec2& to);
    void _drawBezier(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                     const engine::Vec2& p1);
    void _drawQuadraticBezier(const engine::Vec2& p0, const engine::Vec2& c,
                              const engine::Vec2& p1);
    // One stamp at `position`, turned along from -> toward when the pen auto-rotates.
    void _visitSprite(const engine::Vec2& position, const engine::Vec2& from,
                      const engine::Vec2& toward);

private:
    // The nesting of begin/end without opening any render.
    void beginDrawStep();
    void endDrawStep();
    QelPenSprite* chooseStampSprite();
    QelPenSprite* makeBatchSprite() const;
    void applyStampVariation(QelPenSprite& sprite, const engine::Vec2& from,
                             const engine::Vec2& toward);
    engine::Color3B smoothColorAt(int index, int step) const;
    template <typename Apply>
    void forEachStampSprite(Apply apply);
    void drawOpenSmoothLine(const std::vector<engine::Vec2>& points, float smoothness);
    void drawClosedSmoothLine(const std::vector<engine::Vec2>& points, float smoothness);

    static constexpr float kNoPoint = -99999.0f;

    std::string _pictureFile;
    engine::RefPtr<QelPenSprite> _mainSprite;
    // The main sprite first, then the copies queued stamps need.
    std::vector<engine::RefPtr<QelPenSprite>> _stampSprites;
    int _batchIndex = -1;

    engine::Vec2 _lastPoint{kNoPoint, kNoPoint};
    bool _strokeStart = false;
    int _drawNesting = 0;
    int _drawStep = 1;
    bool _continuousLine = false;
    engine::RefPtr<engine::RenderTexture> _continuousLineRender;
    // The render beginDraw opened, and how many draws are inside it.
    engine::RefPtr<engine::RenderTexture> _openRender;
    int _openRenderDepth = 0;

    // What the setters asked for; a stamp's variation never changes them.
    float _penScale = 1.0f;
    float _minSize = 1.0f;
    float _maxSize = 1.0f;
    float _penRotation = 0.0f;
    engine::Color3B _penColor = engine::Color3B::WHITE;

    bool _randomColorEveryPoint = false;
    bool _smoothColorEveryPoint = false;
    std::vector<engine::Color3B> _colors;
    int _stepsPerColor = 1;
    int _colorIndex = 0;
    int _colorStep = 0;
    engine::Color3B _backupColor = engine::Color3B::WHITE;
    int _backupColorIndex = 0;
    int _backupColorStep = 0;

    bool _randomRotate = false;
    int _maxRandomAngle = 0;
    bool _autoRotate = false;
    bool _autoRotateStartPending = false;

    // Reused by drawSmoothLine so long strokes allocate nothing once warmed up.
    std::vector<ControlPoints> _controlPoints;
};
