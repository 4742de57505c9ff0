// The heroine's look on the scene's model document: outfit changes on her skeleton's slots,
// the whole look from the globals, and the painted makeup carried onto her face.
#include <algorithm>
#include <array>
#include <memory>

#include "app/PBase.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "game/career/MUtils.h"
#include "game/dressup/HeroineSheet.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/dressup/OutfitRules.h"
#include "game/makeover/MakeupGlobals.h"
#include "platform/QelUtils.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/skeleton/QelSkeletonAnimation.h"

namespace {

// Both loops run as actions on the same model node, so they need different tags for one to be
// stopped without the other.
constexpr int kTiaraBlinkTag = 100;
constexpr int kSpecialLoopTag = 101;
constexpr float kTiaraBlinkSeconds = 0.5f;
constexpr float kSpecialEvery = 10.0f;
constexpr float kMixSeconds = 0.1f;
// With this scale a face of 400 by 400 is captured as 100 by 100.
constexpr float kFaceScale = 0.25f;
constexpr const char* kFaceSlot = "model10";
constexpr const char* kRefreshFaceKey = "RefreshFace";
constexpr const char* kDefaultEye = "game/01_character/faceModel/eye.png";
constexpr const char* kEyeTemplate = "game/04_makeUp/04_eye/02_facial/001.png";
// The face z-order of painted layers 1 to 7 (layer 0 is not carried).
constexpr std::array<int, 8> kLayerZOrder = {0, 2, 4, 6, 7, 2, 6, 3};

// Gives null for a null document, and callers also test the result, since a document may lack the
// skeleton.
QelSkeletonAnimation* modelSkeleton(QelLayerJson* document) {
    return document == nullptr ? nullptr : document->getSubSkeleton("model_ani");
}

// The flat node is the document's own still picture of a part that the skeleton now draws; left
// visible, it would show as a second copy. A missing node is ignored, but the document must not be
// null.
void hideFlat(QelLayerJson* document, const char* name) {
    if (engine::Node* flat = document->getSubNode(name)) flat->setVisible(false);
}

// Works out the point a change returns to its caller: the anchor slot's world position, or the
// midpoint when a second slot is named. Slots at (100, 200) and (140, 200) give (120, 200).
engine::Vec2 anchorOf(QelSkeletonAnimation* model, const OutfitChange& change) {
    engine::Vec2 point = model->getSlotWorldPosition(change.anchorSlot.c_str());
    if (!change.secondAnchorSlot.empty()) {
        point = (point + model->getSlotWorldPosition(change.secondAnchorSlot.c_str())) * 0.5f;
    }
    // Moves the point from the slot's anchor to the middle of the prop's box. An anchor of (0.2,
    // 0.5) shifts x by 0.3 of kPropBox and leaves y alone; a centred anchor shifts nothing.
    if (change.propOffset) {
        const engine::Vec2 a = model->getSlotAnchorPoint(change.anchorSlot.c_str());
        point += engine::Vec2((0.5f - a.x) * OutfitRules::kPropBox,
                              (0.5f - a.y) * OutfitRules::kPropBox);
    }
    return point;
}

// Tiara "12" shows its two pictures in turn for as long as it is worn.
void runTiaraBlink(QelSkeletonAnimation* model, const std::string& first,
                   const std::string& second) {
    // The picture name is captured by value because the OutfitChange it comes from is a local of
    // apply and is gone when the action runs. The plain model pointer holds because the action
    // runs on that same model.
    auto show = [model](const std::string& picture) {
        return engine::CallFunc::create([model, picture] {
            model->setSlotTexture("tiara01", picture.c_str(), "RGBA8888", false);
        });
    };
    // Each picture stays for 0.5 seconds, so a full round takes one second. Every step needs an
    // action object of its own, hence the calls to show.
    engine::Action* blink = model->runAction(engine::RepeatForever::create(
        engine::Sequence::create(show(first), engine::DelayTime::create(kTiaraBlinkSeconds),
                                 show(second), engine::DelayTime::create(kTiaraBlinkSeconds))));
    blink->setTag(kTiaraBlinkTag);
}

// Builds the skin name from the two hair globals: hair "01" without dye gives "001", hair "02"
// with dye "03" gives "hairStyle002_003". An empty hair flag is also written back as "01", so the
// global agrees with what is drawn.
std::string hairSkin() {
    if (g_flagHair.empty()) g_flagHair = "01";
    if (g_flagHairDye.empty()) return "0" + g_flagHair;
    return "hairStyle0" + g_flagHair + "_0" + g_flagHairDye;
}

// Takes a reference, so the default is stored in the global itself and not just used for this one
// drawing.
void defaultToFirst(std::string& flag) {
    if (flag.empty()) flag = "01";
}

// The change's pictures on the heroine's page, so they draw in one call with her body.
void holdOnSheet(QelSkeletonAnimation* model, const OutfitChange& change) {
    // A model without a sheet is fine: apply still sets the slot textures, only without the shared
    // page.
    HeroineSheet* sheet = HeroineSheet::of(model);
    if (sheet == nullptr) return;
    std::vector<std::string> pictures;
    // The blank picture is asked for only when some slot is to be cleared with it.
    if (!change.cleared.empty()) pictures.emplace_back(OutfitRules::kNonePicture);
    for (const OutfitChange::SlotPicture& shown : change.shown) pictures.push_back(shown.picture);
    if (!change.blinkPicture.empty()) pictures.push_back(change.blinkPicture);
    sheet->hold(pictures);
}

// The one path behind all the change methods: look up the rule, put its pictures on the sheet,
// blank the cleared slots, fill the shown ones, start a blink if there is one, and return the
// anchor point. Without a model nothing changes and the result is ZERO.
engine::Vec2 apply(QelLayerJson* document, OutfitCategory category, const std::string& item) {
    QelSkeletonAnimation* model = modelSkeleton(document);
    if (model == nullptr) return engine::Vec2::ZERO;
    // A running blink would put the old tiara's pictures back within half a second of the change,
    // so it is stopped before any new tiara is set.
    if (category == OutfitCategory::Tiara) model->stopActionByTag(kTiaraBlinkTag);
    const OutfitChange change = OutfitRules::change(category, item);
    holdOnSheet(model, change);
    // Clearing comes before showing, so a slot named in both lists ends up with its picture and
    // not blank.
    for (const std::string& slot : change.cleared) {
        model->setSlotTexture(slot.c_str(), OutfitRules::kNonePicture, "RGBA8888", false);
    }
    for (const OutfitChange::SlotPicture& shown : change.shown) {
        model->setSlotTexture(shown.slot.c_str(), shown.picture.c_str(), "RGBA8888", false);
    }
    if (!change.blinkPicture.empty()) {
        // The blink alternates with the first shown picture, so a rule with a blink picture must
        // also show at least one slot.
        runTiaraBlink(model, change.shown.front().picture, change.blinkPicture);
    }
    return anchorOf(model, change);
}

}  // namespace

// This and the nine methods after it change only what is drawn. They do not touch the g_flag
// globals, so a caller that wants the choice to last into the next scene has to store it there.
engine::Vec2 PBase::changeWaist(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Waist, item);
}
engine::Vec2 PBase::changePants(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Pants, item);
}
engine::Vec2 PBase::changeDress(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Dress, item);
}
engine::Vec2 PBase::changeCoat(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Coat, item);
}
engine::Vec2 PBase::changeShoes(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Shoes, item);
}
engine::Vec2 PBase::changeTiara(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Tiara, item);
}
engine::Vec2 PBase::changeNecklace(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Necklace, item);
}
engine::Vec2 PBase::changeEarings(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Earings, item);
}
engine::Vec2 PBase::changeBracelet(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Bracelet, item);
}
engine::Vec2 PBase::changeProp(const std::string& item) {
    return apply(_modelDocument, OutfitCategory::Prop, item);
}

// Dresses the model from the globals and fills in defaults where a flag is empty. It can run again
// on the same model, because the timed loop is stopped by its tag before another is started.
void PBase::initDressUpToGirl(bool playIdleNow) {
    QelSkeletonAnimation* model = modelSkeleton(_modelDocument);
    if (model == nullptr) return;
    // Blends over 0.1 seconds in both directions, as the mix from one animation to the other is
    // set separately from the way back.
    model->setAnimationMix("aniIdle", "aniSpecial", kMixSeconds);
    model->setAnimationMix("aniSpecial", "aniIdle", kMixSeconds);

    hideFlat(_modelDocument, "hair");
    // The skin goes on before the outfit pictures, since setting a Spine skin can change the
    // attachments in the slots.
    model->getSkeleton().setSkin(hairSkin());

    model->stopActionByTag(kSpecialLoopTag);
    // Either the idle loop starts at once and no special is scheduled, or the current animation
    // runs on and the special plays every 10 seconds.
    if (playIdleNow) {
        model->stopAnimation(0);
        model->playAnimation("aniIdle", true, 0);
    } else {
        engine::Action* special =
            model->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(kSpecialEvery), engine::CallFunc::create([model] {
                    // The special plays once on track 0 and the looping idle is queued behind it
                    // on the same track, so the model does not stop on the last frame.
                    model->playAnimation("aniSpecial", false, 0);
                    model->addAnimation("aniIdle", true, 0, 0);
                }))));
        special->setTag(kSpecialLoopTag);
    }

    // The default applies only when all three flags are empty. With waist "03" and no pants or
    // dress, the pants flag stays empty and changePants receives an empty item.
    if (g_flagWaist.empty() && g_flagPants.empty() && g_flagDress.empty()) {
        g_flagWaist = "01";
        g_flagPants = "01";
    }
    for (const char* flat : {"waist", "pants", "dress"}) hideFlat(_modelDocument, flat);
    // A dress and the waist and pants pair exclude each other, and the dress wins if both are set.
    // The losing side gets an empty item, so that nothing from an earlier look stays in its slots;
    // its flags keep their values.
    if (!g_flagDress.empty()) {
        changeWaist("");
        changePants("");
        changeDress(g_flagDress);
    } else {
        changeWaist(g_flagWaist);
        changePants(g_flagPants);
        changeDress("");
    }

    // Ties a global to the flat node it replaces and to the method that draws it. The flat names
    // are the document's own and need not match the method, as with "shoe" and changeShoes.
    struct Rest {
        std::string* flag;
        const char* flat;
        engine::Vec2 (PBase::*change)(const std::string&);
    };
    const Rest rest[] = {{&g_flagCoat, "coat", &PBase::changeCoat},
                         {&g_flagShoes, "shoe", &PBase::changeShoes},
                         {&g_flagTiara, "tiara", &PBase::changeTiara},
                         {&g_flagNecklace, "necklace", &PBase::changeNecklace},
                         {&g_flagEarings, "earings", &PBase::changeEarings},
                         {&g_flagBracelet, "bracelet", &PBase::changeBracelet},
                         {&g_flagProp, "prop", &PBase::changeProp}};
    for (const Rest& part : rest) {
        // For these seven parts an empty flag turns into "01", so it cannot be used to mean that
        // nothing is worn.
        defaultToFirst(*part.flag);
        hideFlat(_modelDocument, part.flat);
        (this->*part.change)(*part.flag);
    }
}

namespace {

// Sets the depth of one named part and smooths its texture, as the face is about to be captured at
// a quarter of its size. Missing nodes are passed over, so a document need not have every part.
void setFaceLayer(QelLayerJson* document, const char* name, int zOrder) {
    engine::Node* node = document->getSubNode(name);
    if (node == nullptr) return;
    node->setLocalZOrder(zOrder);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        if (sprite->getTexture() != nullptr) sprite->getTexture()->setAntiAliasTexParameters();
    }
}

// The painted layers (from the second on) as sprites on the face, each at its layer's depth.
void addPaintedLayers(engine::Node* face) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Limited by the depth table: with ten painted layers, only those at index 1 to 7 are carried.
    const size_t count = std::min(g_makeUpVector.size(), kLayerZOrder.size());
    for (size_t i = 1; i < count; ++i) {
        engine::RenderTexture* layer = g_makeUpVector[i];
        if (layer == nullptr) continue;
        engine::Image* image = layer->newImage(true);
        if (image == nullptr) continue;
        const std::string key = "makeupRenderTexture" + std::to_string(i);
        // The same keys are used for every face, so the earlier texture has to leave the cache
        // before the new pixels are added under its key.
        cache->removeTextureForKey(key);
        engine::Texture2D* texture = cache->addImage(image, key);
        // The image was only needed to make the texture, so its reference is given up here, also
        // when no texture came back.
        image->release();
        if (texture == nullptr) continue;
        texture->setAntiAliasTexParameters();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        // The pixels of a render texture are already multiplied by their alpha; ordinary blending
        // would multiply them again and darken soft edges.
        sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
        sprite->setOpacityModifyRGB(true);
        const engine::Size size = face->getContentSize();
        sprite->setPosition(size.width / 2, size.height / 2);
        face->addChild(sprite, kLayerZOrder[i]);
    }
}

// Draws the face at its quarter size into "makeup.png" in the temporary folder.
std::string captureFace(engine::Node* face) {
    // The scale is not put back afterwards: the caller removes the face node as soon as the
    // capture is done.
    face->setScale(kFaceScale);
    const engine::Size size(face->getContentSize().width * kFaceScale,
                            face->getContentSize().height * kFaceScale);
    const bool wasVisible = face->isVisible();
    // The face may be hidden in the scene, and a hidden node would capture as nothing; its
    // visibility is restored right after.
    face->setVisible(true);
    engine::Texture2D* picture =
        QelUtils::captureScreen(face, engine::Rect(0, 0, size.width, size.height), false);
    face->setVisible(wasVisible);
    // Without a host the writable folder stands in for the temporary one.
    std::string folder = QelUtils::getTemporaryFolderPath();
    if (folder.empty()) folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string path = folder + "makeup.png";
    if (picture != nullptr) picture->setAntiAliasTexParameters();
    // An empty result means failure, which the caller reads as no face picture to put on the
    // skeleton.
    if (picture == nullptr || !QelUtils::saveLastScreenShot(path, false, true)) return "";
    // The file name is the same each time, so a texture cached from an earlier face would
    // otherwise be shown in place of the new file.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    return path;
}

}  // namespace

// Assembles the face from the document's separate parts and the painted layers, captures it as one
// picture, removes the parts and hangs the picture in the skeleton's face slot. The depths set
// here are on the same scale as kLayerZOrder: painted layer 2 at depth 4 goes below "facebase" at
// 5, layer 3 at depth 6 above it.
void PBase::initMakeupToGirl() {
    QelLayerJson* document = _modelDocument;
    if (document == nullptr) return;
    engine::Node* face = document->getSubNode("face");
    if (face == nullptr) return;
    // Passes the face's own depth back in, so only the texture smoothing has an effect.
    setFaceLayer(document, "face", face->getLocalZOrder());
    setFaceLayer(document, "facebase", 5);
    if (g_makeUpVector.empty()) {
        setFaceLayer(document, "eyebrow", 4);
    } else {
        // With painted layers the document's eyebrow is dropped; without them it stays at depth 4.
        document->removeSubNode("eyebrow", true);
        addPaintedLayers(face);
    }
    setFaceLayer(document, "eyewhite", 3);
    setFaceLayer(document, "eye", 4);
    if (QelSprite* eye = document->getSubSprite("eye")) {
        const std::string picture =
            g_flagEye.empty() ? kDefaultEye : MUtils::newImageFilePath(kEyeTemplate, g_flagEye);
        eye->loadSpriteTexture(picture.c_str(), false, true);
    }
    setFaceLayer(document, "girl02_02", 1);
    setFaceLayer(document, "up", 7);
    setFaceLayer(document, "eyeStyle", 6);
    if (QelSprite* lashes = document->getSubSprite("eyeStyle")) {
        // Lashes are hidden by default and come back only once a mascara style has been chosen.
        lashes->setVisible(false);
        if (!g_flagMascaraStyle.empty()) {
            // The new path is derived from the picture the sprite has now; if no sprite file is
            // recorded, its normal file name serves as the pattern.
            const std::string current = lashes->getSpriteFileName().empty()
                                            ? lashes->getNormalFileName()
                                            : lashes->getSpriteFileName();
            lashes->loadSpriteTexture(MUtils::newImageFilePath(current, g_flagMascaraStyle).c_str(),
                                      false, true);
            lashes->setVisible(true);
        }
    }

    // The capture must come before the removal below, which takes away the node it draws.
    const std::string madeUp = captureFace(face);
    document->removeSubNode("face", true);
    QelSkeletonAnimation* model = modelSkeleton(document);
    if (model == nullptr || madeUp.empty()) return;
    // The face file is written anew for every scene: copied again, not taken as held.
    if (HeroineSheet* sheet = HeroineSheet::of(model)) {
        sheet->hold({madeUp, OutfitRules::kNonePicture}, {madeUp});
    }
    // Re-applied whenever an animation has switched one of the face slots away from it; the
    // check costs nothing on frames where nothing switched.
    auto shown = std::make_shared<std::array<const spine::Attachment*, 4>>();
    shown->fill(nullptr);
    // Keeps the skeleton alive for as long as the scheduled function exists.
    engine::RefPtr<QelSkeletonAnimation> keep(model);
    schedule(
        [keep, madeUp, shown](float) {
            static constexpr std::array<const char*, 4> kSlots = {kFaceSlot, "model11", "model12",
                                                                  "model13"};
            for (size_t i = 0; i < kSlots.size(); ++i) {
                spine::Slot* slot = keep->getSkeleton().findSlot(kSlots[i]);
                // A slot is left alone only if it still holds the remembered attachment and that
                // is not null. A null one is tried again on the next tick, and a slot the skeleton
                // lacks is skipped.
                if (slot == nullptr || (slot->getAttachment() == (*shown)[i] && (*shown)[i]))
                    continue;
                // The first slot gets the whole face; the other three are blanked so that their
                // own parts do not draw over it. The attachment is remembered after this call, as
                // the texture change may replace it.
                keep->setSlotTexture(kSlots[i], i == 0 ? madeUp.c_str() : OutfitRules::kNonePicture,
                                     "RGBA8888", false);
                (*shown)[i] = slot->getAttachment();
            }
        },
        kRefreshFaceKey);
}
