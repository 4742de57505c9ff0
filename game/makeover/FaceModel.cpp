/*
 * Builds the head from a face document: it measures the face rectangle, lays a hidden canvas and a
 * preview texture over it, then makes the render textures for makeup or for the spa. The steps in
 * init depend on their order, since every texture is sized and centred from _faceRect. Makeup
 * layers sit in the global g_makeUpVector and are hung again under each new face, while spa layers
 * are made afresh for each face. Both kinds end up in _layerMap, where the stroke code looks up
 * the texture to paint by its RenderType.
 */
#include "game/makeover/FaceModel.h"

#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/math/AffineTransform.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "game/makeover/MakeupGlobals.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelCanvas.h"
#include "toolkit/paint/QelPen.h"

namespace {

constexpr const char* kTag = "FaceModel";
constexpr int kCanvasZOrder = 1000;
// The pen in place until setCanvasPen brings the one for the chosen tool.
constexpr const char* kFirstPen = "dotGray.png";

// The makeup pictures in the order of their layers; the blushers and the lips share one.
const char* const kMakeupPictures[] = {"facial",  "eyeShadow",    "eyeBrow_01",   "eyeLiner",
                                       "mascara", "blusherMatte", "blusherBlink", "lipMatte",
                                       "lipBlik", "paste"};

// These two get no texture of their own, so the ten pictures make eight layers. With blusherBlink
// and lipBlik skipped, lipMatte lands at index 6 and paste at 7, as kMakeupLayerIndex expects.
bool sharesLayer(const std::string& name) {
    return name == "blusherBlink" || name == "lipBlik";
}

// Which g_makeUpVector index each makeup type paints.
const std::pair<RenderType, size_t> kMakeupLayerIndex[] = {
    {RenderFacial, 0},   {RenderEyeShadow, 1},    {RenderEyeBrow, 2},      {RenderEyeLiner, 3},
    {RenderMascara, 4},  {RenderBlusherMatte, 5}, {RenderBlusherBlink, 5}, {RenderLipMatte, 6},
    {RenderLipBlink, 6}, {RenderPaste, 7},
};

// The spa layers, types 1 to 5, and whether each starts with its picture.
struct SpaLayer {
    RenderType type;
    const char* picture;
    // True draws the picture into its layer at setup, so that there is something for a stroke to
    // wipe away.
    bool startsPainted;
};
const SpaLayer kSpaLayers[] = {
    {RenderConditionerWater, "conditionerWater", false},
    {RenderSoot, "Soot", true},
    {RenderFaceMask, "faceMask", false},
    {RenderEyePouch, "eyePouch", true},
    {RenderSpaFacial, "facial", false},
};

// Runs the renderer at once, so that a draw into a texture is done before the caller puts back the
// node's visibility.
void flushRenderer() {
    engine::Director::getInstance()->getRenderer()->render();
}

}  // namespace

FaceModel* FaceModel::create(QelLayerJson* faceDocument, ModelType modelType) {
    return engine::initAndAutorelease(new FaceModel(), faceDocument, modelType);
}

bool FaceModel::init(QelLayerJson* faceDocument, ModelType modelType) {
    if (!QelLayer::init()) return false;
    if (faceDocument == nullptr) {
        engine::logError(kTag, "no face document");
        return false;
    }
    _document = faceDocument;
    _modelType = modelType;
    _layerMap.clear();
    // The bounding box of this one picture fixes the size and place of the canvas, the preview and
    // each layer.
    const char* rectPicture = modelType == ModelMakeup ? "facial" : "hair01";
    engine::Node* rectNode = faceDocument->getSubNode(rectPicture);
    if (rectNode == nullptr) {
        engine::logError(kTag, "the face document %s has no \"%s\"",
                         faceDocument->getJsonFileName().c_str(), rectPicture);
        return false;
    }
    // Measured before setupMakeup, because placeInFaceRect later shifts "facial" itself and its
    // box would then no longer tell where the face is.
    _faceRect = rectNode->getBoundingBox();
    // The canvas refuses sizes no texture may hold; refusing first keeps the layers unmade.
    if (!createCanvasAndPreview()) return false;
    const bool prepared = modelType == ModelMakeup ? setupMakeup() : setupSpaLayers();
    if (!prepared) return false;
    // The spa layers are already in _layerMap here, so an override can fetch them, but the
    // document is not yet a child of the face model.
    if (modelType == ModelSpa) setupSpaEffects();
    // The document joins the face model where it was, keeping its timelines and actions.
    if (faceDocument->getParent() != nullptr) faceDocument->removeFromParentAndCleanup(false);
    addChild(faceDocument);
    // Drives update, which composites the stroke while a pen is set.
    scheduleUpdate();
    return true;
}

QelSprite* FaceModel::subSprite(const std::string& name) const {
    return _document->getSubSprite(name);
}

bool FaceModel::createCanvasAndPreview() {
    const float width = _faceRect.size.width;
    const float height = _faceRect.size.height;
    _canvas = QelCanvas::create(width, height);
    if (_canvas == nullptr) {
        engine::logError(kTag, "a face of %d x %d is too large to paint", static_cast<int>(width),
                         static_cast<int>(height));
        return false;
    }
    const engine::Vec2 centre(_faceRect.getMidX(), _faceRect.getMidY());
    // Anchored at its middle, the canvas is placed by its centre like the layers;
    // drawCanvasEffectToRender subtracts the two positions and relies on that.
    _canvas->setIgnoreAnchorPointForPosition(false);
    _canvas->setAnchorPoint({0.5f, 0.5f});
    // The canvas serves as a mask: compositeStroke makes it visible just long enough to draw it
    // into the textures.
    _canvas->setVisible(false);
    _canvas->setTouchDrawEnabled(false, false, false, false);
    _canvas->setTouchDrawOutside(false);
    _canvas->setPosition(centre);
    _canvas->setPen(QelPen::create(kFirstPen));
    _document->addChild(_canvas, kCanvasZOrder);
    // Must follow setPosition: compositing moves the canvas about and returns it to the position
    // saved here.
    _canvas->saveCurrentPosition();
    _previewRender =
        engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    if (_previewRender == nullptr) {
        engine::logError(kTag, "no preview texture of %d x %d", static_cast<int>(width),
                         static_cast<int>(height));
        return false;
    }
    _previewRender->getTexture()->setAntiAliasTexParameters();
    _previewRender->setPosition(centre);
    // The z-order is provisional; compositeStroke gives the preview that of the layer being
    // painted.
    _document->addChild(_previewRender, 0);
    return true;
}

// A render texture has its origin at the face rectangle's corner, so pictures drawn into one must
// count from there. With the corner at (120, 300), a picture at (200, 420) moves to (80, 120). For
// a nested picture the corner is first carried through world space into its parent's space. Call
// it once per picture, as a second call would subtract the corner again.
void FaceModel::placeInFaceRect(engine::Node* picture) const {
    engine::Node* parent = picture->getParent();
    engine::Vec2 corner = _faceRect.origin;
    if (parent != nullptr && parent != _document.get()) {
        corner = parent->convertToNodeSpace(_document->convertToWorldSpace(corner));
    }
    picture->setPosition(picture->getPosition() - corner);
}

// The layer takes the picture's z-order and the face's centre in the space of the picture's
// parent, so it can stand in for the picture there. Nothing holds the new texture yet: the caller
// has to retain it or add it to a parent. Null when no texture could be made.
engine::RenderTexture* FaceModel::makeLayerFor(engine::Node* picture) const {
    engine::RenderTexture* layer = engine::RenderTexture::create(
        static_cast<int>(_faceRect.size.width), static_cast<int>(_faceRect.size.height));
    if (layer == nullptr) return nullptr;
    layer->getTexture()->setAntiAliasTexParameters();
    engine::Vec2 centre(_faceRect.getMidX(), _faceRect.getMidY());
    engine::Node* parent = picture->getParent();
    if (parent != nullptr && parent != _document.get()) {
        centre = parent->convertToNodeSpace(_document->convertToWorldSpace(centre));
    }
    layer->setPosition(centre);
    layer->setLocalZOrder(picture->getLocalZOrder());
    return layer;
}

// Replaces whatever the layer held with the picture alone. The picture must already have been
// through placeInFaceRect. A hidden node would draw nothing, so it is shown for the draw, and its
// old visibility returns only after the flush.
void FaceModel::drawPictureInto(engine::Node* picture, engine::RenderTexture* layer) const {
    const bool visible = picture->isVisible();
    picture->setVisible(true);
    layer->beginWithClear(0, 0, 0, 0);
    layer->drawNode(picture);
    layer->end();
    flushRenderer();
    picture->setVisible(visible);
}

bool FaceModel::setupMakeup() {
    // Brings back the eye chosen earlier, without the particle; an empty g_flagEye shows the
    // default one.
    changeEyeTo(g_flagEye, false);
    if (QelSprite* hair = subSprite("hair")) hair->setVisible(false);
    if (QelSprite* lashes = subSprite("eyeStyle")) {
        lashes->setVisible(false);
        if (!g_flagMascaraStyle.empty()) {
            lashes->setVisible(true);
            changeNodeTo(lashes, g_flagMascaraStyle);
        }
    }
    std::vector<engine::Node*> pictures;
    for (const char* name : kMakeupPictures) {
        engine::Node* picture = _document->getSubNode(name);
        // Fatal here, unlike in the spa: layers are found by their place in the list, so leaving
        // one out would shift all those after it.
        if (picture == nullptr) {
            engine::logError(kTag, "the face document %s has no \"%s\"",
                             _document->getJsonFileName().c_str(), name);
            return false;
        }
        placeInFaceRect(picture);
        picture->setVisible(false);
        pictures.push_back(picture);
    }
    // "eyeBrow" is what getSpriteCloneByRenderType copies for brow strokes. It has no layer of its
    // own, since the brow layer comes from "eyeBrow_01", but it needs the same shift.
    if (engine::Node* brow = _document->getSubNode("eyeBrow")) {
        placeInFaceRect(brow);
        brow->setVisible(false);
    }
    // Layers already in the vector are reused with their paint; new ones are made only when it is
    // empty. A failure part way must therefore not leave a short list behind.
    if (g_makeUpVector.empty()) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            if (sharesLayer(kMakeupPictures[i])) continue;
            engine::RenderTexture* layer = makeLayerFor(pictures[i]);
            if (layer == nullptr) {
                clearMakeupGlobals();
                return false;
            }
            // A prefix test that "eyeBrow_01" alone passes in this list: the face starts with its
            // first brows, and nothing is drawn into the other layers.
            if (std::string(kMakeupPictures[i]).rfind("eyeBrow", 0) == 0) {
                drawPictureInto(pictures[i], layer);
            }
            // The extra reference keeps the texture alive when the face it hangs in is destroyed.
            layer->retain();
            g_makeUpVector.push_back(layer);
        }
    }
    addMakeupLayersToDocument();
    return true;
}

void FaceModel::addMakeupLayersToDocument() {
    for (engine::RenderTexture* layer : g_makeUpVector) {
        // A layer may still hang in the previous scene's face while that scene goes.
        if (layer->getParent() != nullptr) layer->removeFromParentAndCleanup(false);
        _document->addChild(layer, layer->getLocalZOrder());
    }
    // Two types may share a texture: RenderLipMatte and RenderLipBlink both get index 6. A type
    // whose index lies beyond the vector gets no entry.
    for (const auto& [type, index] : kMakeupLayerIndex) {
        if (index < g_makeUpVector.size()) _layerMap[type] = g_makeUpVector[index];
    }
}

bool FaceModel::setupSpaLayers() {
    for (const SpaLayer& spa : kSpaLayers) {
        engine::Node* picture = _document->getSubNode(spa.picture);
        if (picture == nullptr) {
            engine::logWarning(kTag, "the spa face has no \"%s\"", spa.picture);
            // The type then has no entry in _layerMap, and strokes of that type find no layer to
            // paint.
            continue;
        }
        engine::RenderTexture* layer = makeLayerFor(picture);
        if (layer == nullptr) return false;
        placeInFaceRect(picture);
        if (spa.startsPainted) drawPictureInto(picture, layer);
        picture->setVisible(false);
        // makeLayerFor gave the centre in this parent's space, so the layer has to be added to the
        // same parent.
        engine::Node* parent = picture->getParent() ? picture->getParent() : _document.get();
        parent->addChild(layer, picture->getLocalZOrder());
        _layerMap[spa.type] = layer;
    }
    return true;
}

// Null for a type without an entry, such as RenderNone or RenderEyeStyle; the stroke code takes
// that as no layer to paint.
engine::RenderTexture* FaceModel::getRenderByType(RenderType type) const {
    auto found = _layerMap.find(type);
    return found == _layerMap.end() ? nullptr : found->second.get();
}
