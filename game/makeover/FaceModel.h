#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "toolkit/QelLayer.h"

class QelCanvas;
class QelLayerJson;
class QelSprite;
namespace engine {
class RenderTexture;
class Touch;
}  // namespace engine

enum ModelType {
    ModelSpa = 0,
    ModelMakeup = 1,
};

// The kinds of treatment; each paints its own layer (or none). 7 and 8 name nothing.
enum RenderType {
    RenderNone = 0,
    RenderConditionerWater = 1,
    RenderSoot = 2,
    RenderFaceMask = 3,
    RenderEyePouch = 4,
    RenderSpaFacial = 5,
    RenderFacial = 6,
    RenderEyeBrow = 9,
    RenderEyeLiner = 10,
    RenderEyeShadow = 11,
    RenderMascara = 12,
    RenderEyeStyle = 13,
    RenderBlusherMatte = 14,
    RenderBlusherBlink = 15,
    RenderLipMatte = 16,
    RenderLipBlink = 17,
    RenderPaste = 18,
};

// The heroine's head in the spa and makeup scenes: a face document of named pictures plus one
// render texture per kind of treatment. Painting reveals: a stroke recorded in a hidden canvas
// uncovers the chosen finished picture (the strokeImage) in a preview, which is baked into the
// current layer when the finger lifts; cleaning strokes erase layers instead. Compositing is
// gated to a few times a second. The makeup layers live in g_makeUpVector (index order:
// foundation, eye shadow, eyebrow, eyeliner, mascara, blusher, lips, stickers), so they outlive
// the scene and return with their paint in the next one.
class FaceModel : public QelLayer {
public:
    // The document is taken into the face model (out of its parent, keeping its placement).
    // Null, with a log line, when the document lacks the face picture or the layers cannot be
    // made (a face too large for a texture).
    static FaceModel* create(QelLayerJson* faceDocument, ModelType modelType);

    virtual engine::Node* getCuke1Object() const { return _cuke1Object.get(); }
    virtual void setCuke1Object(engine::Node* slice) { _cuke1Object = slice; }
    virtual engine::Node* getCuke2Object() const { return _cuke2Object.get(); }
    virtual void setCuke2Object(engine::Node* slice) { _cuke2Object = slice; }
    virtual RenderType getCurRenderType() const { return _curRenderType; }
    virtual void setCurRenderType(RenderType type) { _curRenderType = type; }

    // --- the stroke -------------------------------------------------------------------------
    // A new pen from the picture at that size; called at the start of each stroke.
    void setCanvasPen(const std::string& pictureFile, const engine::Vec2& drawingOffset,
                      float size);
    // The offset from the finger to the tool's tip, in scene units; kept in document units.
    void setDrawingOffset(const engine::Vec2& offset);
    const engine::Vec2& getDrawingOffset() const { return _drawingOffset; }
    // The finished picture the stroke reveals; the face model holds it. Null clears it.
    void setCurSpriteImage(QelSprite* sprite);
    QelSprite* getCurSpriteImage() const { return _strokeImage.get(); }
    // Layers the stroke wipes (cleaning tools); RenderNone for none.
    void setBeClearedRender(RenderType first, RenderType second);
    std::pair<RenderType, RenderType> getBeClearedRender() const { return _clearedPair; }
    // A copy of the type's picture (without callbacks, with children) for use as strokeImage;
    // null for types without one.
    QelSprite* getSpriteCloneByRenderType(RenderType type);
    void doCanvasTouchBegan(engine::Touch* touch);
    void doCanvasTouchMoved(engine::Touch* touch);
    // A null touch only bakes the stroke.
    void doCanvasTouchEnded(engine::Touch* touch);
    void clearRenderData();
    void setEffectiveDrawing(bool value, float delay);
    bool isEffectiveDrawing() const { return _effectiveDrawing; }
    bool isPenSet() const { return _penSet; }

    // Percentage of the canvas's inner area (100 pixels in from the sides, 200 from top and
    // bottom) that is painted; each counted pixel's point (y up) is appended to `points`.
    static float getCanvasEffectiveRate(QelCanvas* canvas, std::vector<engine::Vec2>& points);
    // Masking keeps `sprite` only where the canvas is painted; else the canvas erases.
    static void drawCanvasEffectToRender(engine::RenderTexture* layer, QelCanvas* canvas,
                                         bool maskMode, engine::Node* sprite = nullptr);

    // --- pictures ---------------------------------------------------------------------------
    void changeEyeTo(const std::string& number, bool withParticle);
    void changeMascaraStyleTo(const std::string& number);
    void changeHairTo(const std::string& number);
    void changeHairDyeTo(const std::string& number);
    // The sprite's picture with its last characters before the extension replaced by number.
    void changeNodeTo(QelSprite* sprite, const std::string& number);
    void changeNodeTo(const std::string& name, const std::string& number);
    // Makeup only: default eyes and hair, no eyelash style, clean layers with the first brows.
    void resetFace();
    void eyeOpen();
    void eyeClose();

    // --- place ------------------------------------------------------------------------------
    // In the face model's space (the document's parent).
    engine::Rect getFaceRect() const;
    engine::Rect getHairRect() const;
    bool isTouchInFace(engine::Touch* touch) const;
    QelSprite* getHair3() const;
    void move(float scale, const engine::Vec2& position);
    void moveNear(float scale, const engine::Vec2& position);
    void moveFar(float scale, const engine::Vec2& position);
    void setPositionYOffset(float dy);

    // --- parts ------------------------------------------------------------------------------
    QelLayerJson* getFaceDocument() const { return _document.get(); }
    ModelType getModelType() const { return _modelType; }
    QelCanvas* getCanvas() const { return _canvas; }
    engine::RenderTexture* getPreviewRender() const { return _previewRender; }
    // The layer a type paints, or null.
    engine::RenderTexture* getRenderByType(RenderType type) const;
    // In the document's space.
    const engine::Rect& getFaceRectInDocument() const { return _faceRect; }
    // How many times the stroke has been composited into the layers so far.
    size_t getCompositeCount() const { return _compositeCount; }
    // The gate interval of the compositing step for a frame time.
    static int64_t compositeIntervalMs(int64_t frameTimeMs);

    void update(float delta) override;
    bool init(QelLayerJson* faceDocument, ModelType modelType);

protected:
    FaceModel() = default;

    // Spa effects (water, foam, hair looks, cucumbers, plucking, cream) build on these.
    virtual void setupSpaEffects() {}
    virtual bool isSpaCreamFading() const { return false; }
    // A cream stroke ended with its canvas kept; the fade that follows clears it.
    virtual void onSpaCreamStrokeEnded() {}
    virtual void onCanvasTouchMoved(engine::Touch* touch) {}
    bool areEyesOpen() const { return _eyesOpen; }
    void setEyesOpen(bool open) { _eyesOpen = open; }
    QelSprite* subSprite(const std::string& name) const;

private:
    bool setupMakeup();
    bool setupSpaLayers();
    bool createCanvasAndPreview();
    // Moves a picture so that its position counts from the face rectangle's corner.
    void placeInFaceRect(engine::Node* picture) const;
    engine::RenderTexture* makeLayerFor(engine::Node* picture) const;
    void drawPictureInto(engine::Node* picture, engine::RenderTexture* layer) const;
    void addMakeupLayersToDocument();
    void compositeStroke();
    void wipeClearedLayers();
    void bakeStroke();
    void showHairPicture(const std::string& file);
    void playHairParticle();

    engine::RefPtr<QelLayerJson> _document;
    ModelType _modelType = ModelMakeup;
    engine::Rect _faceRect;
    QelCanvas* _canvas = nullptr;
    engine::RenderTexture* _previewRender = nullptr;
    std::map<RenderType, engine::RefPtr<engine::RenderTexture>> _layerMap;
    bool _penSet = false;
    engine::Vec2 _drawingOffset;
    RenderType _curRenderType = RenderNone;
    engine::RefPtr<QelSprite> _strokeImage;
    std::pair<RenderType, RenderType> _clearedPair{RenderNone, RenderNone};
    bool _effectiveDrawing = false;
    size_t _compositeCount = 0;
    bool _eyesOpen = true;
    engine::RefPtr<engine::Node> _cuke1Object;
    engine::RefPtr<engine::Node> _cuke2Object;
};
