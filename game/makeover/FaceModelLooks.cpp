/*
 * Swaps the pictures the face shows and moves the face about. Eyes, lashes and hair are each
 * changed by loading a numbered picture into a sprite of the face document, while an empty number
 * goes back to the default look. The hit test and the rectangles work through the document's
 * transform and scale, so they follow the face as it moves. Moves act on the document itself,
 * which carries the pictures, the canvas and the layers along.
 */
#include "engine/2d/RenderTexture.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/math/AffineTransform.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/FaceModel.h"
#include "game/makeover/MakeupGlobals.h"
#include "platform/QelUtils.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr const char* kTag = "FaceModel";
constexpr const char* kChangeParticle = "particles/makeup_004.plist";
constexpr const char* kHairFolder = "game/04_makeUp/15_hair/03_hair/0";
constexpr const char* kDyedHairFolder = "game/04_makeUp/15_hair/06_hairStyle/hairStyle0";
constexpr float kMoveSeconds = 0.3f;
constexpr int kHairParticleZOrder = 100;
// Must match the index of RenderEyeBrow in kMakeupLayerIndex and the place of "eyeBrow_01" among
// the makeup pictures.
constexpr int kEyebrowLayer = 2;

// Accepts null, so the result of subSprite can be passed straight in.
void show(QelSprite* sprite, bool visible) {
    if (sprite != nullptr) sprite->setVisible(visible);
}

// Loads a picture into the sprite; a missing picture keeps the one it shows.
void loadPicture(QelSprite* sprite, const std::string& file) {
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        engine::logWarning(kTag, "no picture %s; %s stays", file.c_str(),
                           sprite->getSpriteFileName().c_str());
        return;
    }
    sprite->loadSpriteTexture(file.c_str(), false, true);
}

}  // namespace

// The new file name is built from the picture the sprite shows now, so each change starts from the
// last one loaded. A null sprite or an empty number changes nothing.
void FaceModel::changeNodeTo(QelSprite* sprite, const std::string& number) {
    if (sprite == nullptr || number.empty()) return;
    loadPicture(sprite, MUtils::newImageFilePath(sprite->getSpriteFileName(), number));
}

void FaceModel::changeNodeTo(const std::string& name, const std::string& number) {
    changeNodeTo(subSprite(name), number);
}

// "eye_01" is the default eye and "eye" the changeable one; one is hidden whenever the other is
// shown. An empty number returns early, so no particle plays then, whatever withParticle says.
void FaceModel::changeEyeTo(const std::string& number, bool withParticle) {
    QelSprite* eye = subSprite("eye");
    if (number.empty()) {
        show(subSprite("eye_01"), true);
        show(eye, false);
        return;
    }
    show(subSprite("eye_01"), false);
    show(eye, true);
    changeNodeTo(eye, number);
    if (withParticle && eye != nullptr) {
        QelUtils::playParticle(kChangeParticle, eye, 0, true, true, engine::Vec2::ZERO);
    }
}

// Plays the particle on every change to a style, which is why setupMakeup calls changeNodeTo
// directly when it restores the lashes.
void FaceModel::changeMascaraStyleTo(const std::string& number) {
    QelSprite* lashes = subSprite("eyeStyle");
    if (lashes == nullptr) return;
    if (number.empty()) {
        lashes->setVisible(false);
        return;
    }
    lashes->setVisible(true);
    changeNodeTo(lashes, number);
    QelUtils::playParticle(kChangeParticle, lashes, 0, true, true, engine::Vec2::ZERO);
}

void FaceModel::changeHairTo(const std::string& number) {
    if (number.empty()) {
        show(subSprite("hair"), false);
        show(subSprite("modelHair"), true);
        return;
    }
    // The folder constant ends in "0", so number "3" gives a path ending in "03_hair/03.png".
    showHairPicture(kHairFolder + number + ".png");
}

// The dyed picture depends on the hairstyle in g_flagHair, which must be set first: style "2" with
// dye "4" loads "hairStyle02_04.png". An empty number shows the undyed default hair, not the style
// in g_flagHair.
void FaceModel::changeHairDyeTo(const std::string& number) {
    if (number.empty()) {
        changeHairTo("");
        return;
    }
    showHairPicture(kDyedHairFolder + g_flagHair + "_0" + number + ".png");
}

void FaceModel::showHairPicture(const std::string& file) {
    QelSprite* hair = subSprite("hair");
    // Checked before "modelHair" is hidden, so a face without the "hair" sprite keeps its default
    // hair.
    if (hair == nullptr) return;
    show(subSprite("modelHair"), false);
    hair->setVisible(true);
    loadPicture(hair, file);
    playHairParticle();
}

void FaceModel::playHairParticle() {
    QelSprite* hair = subSprite("hair");
    if (hair == nullptr) return;
    // Read after the new picture is loaded. For hair of 600 x 900 the particle sits at (320, 700),
    // a little right of the middle and 200 below the top.
    const engine::Size& size = hair->getContentSize();
    QelUtils::playParticle(kChangeParticle, hair, kHairParticleZOrder, true, false,
                           {size.width / 2 + 20, size.height - 200});
}

// The shared textures are wiped in place and stay in g_makeUpVector, so _layerMap remains valid. A
// spa face is left alone.
void FaceModel::resetFace() {
    if (_modelType != ModelMakeup) return;
    changeEyeTo("", true);
    changeHairTo("");
    show(subSprite("eyeStyle"), false);
    for (size_t i = 0; i < g_makeUpVector.size(); ++i) {
        engine::RenderTexture* layer = g_makeUpVector[i];
        if (i == kEyebrowLayer) {
            // setupMakeup has already shifted this picture to the face rectangle's corner, so it
            // can be drawn as it is. drawPictureInto clears the layer first; without the picture,
            // the layer is just cleared below.
            if (engine::Node* brow = _document->getSubNode("eyeBrow_01")) {
                drawPictureInto(brow, layer);
                continue;
            }
        }
        layer->clear(0, 0, 0, 0);
    }
    engine::Director::getInstance()->getRenderer()->render();
}

// Hides the closed lids only if _eyesOpen is set. eyeClose leaves that flag alone, so closing and
// then opening returns to the held state, and eyes kept shut stay shut.
void FaceModel::eyeOpen() {
    show(subSprite("eyeClose"), !_eyesOpen);
}

void FaceModel::eyeClose() {
    show(subSprite("eyeClose"), true);
}

// --- place ------------------------------------------------------------------------------------

engine::Rect FaceModel::getFaceRect() const {
    return engine::AffineTransform::fromMat4(_document->getNodeToParentTransform())
        .apply(_faceRect);
}

engine::Rect FaceModel::getHairRect() const {
    engine::Node* hair = _document->getSubNode("hair01");
    // An empty rectangle stands for a face without "hair01".
    if (hair == nullptr) return {};
    return engine::AffineTransform::fromMat4(_document->getNodeToParentTransform())
        .apply(hair->getBoundingBox());
}

bool FaceModel::isTouchInFace(engine::Touch* touch) const {
    if (touch == nullptr) return false;
    // Tests the tool's tip, not the finger. The offset is kept in document units, so 40 at a scale
    // of 1.5 becomes 60 in the scene.
    const engine::Vec2 world = touch->getLocation() + _drawingOffset * _document->getScaleX();
    // When the document has this layer, its areas alone decide: a touch outside them all misses,
    // even inside the face rectangle.
    if (QelLayer* areas = _document->getSubLayer("faceWashRect")) {
        for (engine::Node* child : areas->getChildren()) {
            QelBase* area = QelBase::convertToQelBase(child);
            if (area != nullptr && area->getContentRectInWorld().containsPoint(world)) return true;
        }
        return false;
    }
    return getFaceRect().containsPoint(convertToNodeSpace(world));
}

QelSprite* FaceModel::getHair3() const {
    return subSprite("hair03");
}

// Scale and position are end values, reached together in 0.3 seconds. moveNear and moveFar both
// come here, so the direction lies in the caller's arguments.
void FaceModel::move(float scale, const engine::Vec2& position) {
    _document->runAction(engine::Spawn::create(engine::ScaleTo::create(kMoveSeconds, scale),
                                               engine::MoveTo::create(kMoveSeconds, position)));
}

void FaceModel::moveNear(float scale, const engine::Vec2& position) {
    move(scale, position);
}

void FaceModel::moveFar(float scale, const engine::Vec2& position) {
    move(scale, position);
}

void FaceModel::setPositionYOffset(float dy) {
    _document->setPositionY(_document->getPositionY() + dy);
    // "bg" moves the other way inside the document to cancel the shift: at a document scale of 1,
    // a dy of 30 lifts the face while the background stays put.
    if (engine::Node* background = _document->getSubNode("bg")) {
        background->setPositionY(background->getPositionY() - dy);
    }
}
