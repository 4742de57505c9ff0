/*
 * Takes photos in two ways. showSnapshot captures the scene at once through the _snapshot layer
 * and its share, email and album buttons. showSnapshot2 captures the heroine into _photoHeroine,
 * plays a flash, then hands over to showPhotoFrame, directly or after the player picks a frame.
 * Both hide the interface and the advert banner through onSnapshotBefore, and these return only
 * through onSnapshotClosed. _takingPhoto is set when the second way starts and is cleared in
 * showPhotoFrame.
 */
#include "app/Common.h"
#include "app/PBase.h"
#include "app/ScreenScale.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "framework/SornModalDialog.h"
#include "framework/SornPopupMenu.h"
#include "framework/SornSnapshotLayer.h"
#include "framework/SornToolbar.h"
#include "platform/QelUtils.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/paint/QelGraphics.h"

namespace {

constexpr const char* kPhotoTextureKey = "PhotoFrame";
constexpr const char* kFlashPicture = "snapshotEffect.png";
constexpr const char* kChooserDocument = "game/json/photoFrameChoose.json";
constexpr int kOverlayZOrder = 9000;
constexpr int kFrameCount = 3;

void dropUnusedTextures() {
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

}  // namespace

// Has to run before showSnapshot, which does nothing without the layer. Repeated calls keep the
// first layer.
void PBase::initSnapshot() {
    if (_snapshot != nullptr) return;
    _snapshot = SornSnapshotLayer::create(
        [this](engine::Node* node, QelTouchEvent* event) { onSnapshotClick(node, event); });
    if (_snapshot == nullptr) return;
    const float scale = static_cast<float>(TO_SCALE_HEIGHT);
    _snapshot->addButton("button/snapshot/close.png", SornToolbar::kTagSnapshotClose, 1.0f, 0, 0,
                         nullptr, nullptr, 0);
    _snapshot->addButton("button/snapshot/facebook.png", kTagShare, scale * 0.8f, 0, 0, "_",
                         "selected", 0);
    _snapshot->addButton("button/snapshot/email.png", kTagEmail, scale * 0.7f, 0, 0, "_",
                         "selected", 0);
    _snapshot->addButton("button/snapshot/photos.png", kTagAlbum, scale * 0.7f, 0, 0, "_",
                         "selected", 0);
    addChild(_snapshot, kSnapshotZOrder);
}

engine::Sprite* PBase::addPhotoOverlay(const char* picture) {
    // Null and an empty name both mean a photo without an overlay; the null result is accepted by
    // removePhotoOverlay.
    if (picture == nullptr || *picture == '\0') return nullptr;
    engine::Sprite* overlay = engine::Sprite::create(picture);
    if (overlay == nullptr) return nullptr;
    overlay->setAnchorPoint({0, 0});
    // Scaled to the visible width alone, with the height following: a picture 320 wide on a 640
    // wide area is doubled. Its bottom left corner sits on the visible origin.
    overlay->setScale(_visibleSize.width / overlay->getContentSize().width);
    overlay->setPosition(_visibleOrigin);
    addChild(overlay, kOverlayZOrder);
    return overlay;
}

void PBase::removePhotoOverlay(engine::Sprite* overlay) {
    if (overlay == nullptr) return;
    // The texture is read first, because leaving the parent may free the sprite. Dropping it from
    // the cache keeps a full-screen picture from staying in memory after the photo.
    engine::Texture2D* texture = overlay->getTexture();
    overlay->removeFromParent();
    if (texture != nullptr) engine::TextureCache::getInstance()->removeTexture(texture);
}

void PBase::showSnapshot(const char* overlayPicture) {
    if (_snapshot == nullptr || _takingPhoto) return;
    dropUnusedTextures();
    _isPhotoFrameFlow = false;
    onSnapshotBefore();
    Common::sound.play("Common:camera");
    engine::Sprite* overlay = addPhotoOverlay(overlayPicture);
    engine::Rect area(_visibleOrigin, _visibleSize);
    // With an overlay the photo is cut to the overlay's box, so the icon is placed by that box
    // too. If its right edge is at 640, the icon, anchored bottom right, ends at 620.
    if (overlay != nullptr) area = overlay->getBoundingBox();
    engine::Sprite* icon = engine::Sprite::create("appIcon.png");
    if (icon != nullptr) {
        icon->setAnchorPoint({1, 0});
        icon->setScale(1.0f / static_cast<float>(TO_SCALE_HEIGHT));
        icon->setPosition(area.getMaxX() - 20, _visibleOrigin.y + 20);
        addChild(icon, kOverlayZOrder);
    }
    // The icon and the overlay belong to the photo only and are taken away right after this call.
    // Without an overlay an empty rectangle is passed in place of an area.
    _snapshot->snapShow(this, overlay != nullptr ? area : engine::Rect(), true, false);
    if (icon != nullptr) icon->removeFromParent();
    removePhotoOverlay(overlay);
    onSnapshotAfter();
}

void PBase::onSnapshotClick(engine::Node* node, QelTouchEvent*) {
    if (node == nullptr) return;
    switch (node->getTag()) {
        case kTagEmail:
            emailLastPhoto();
            break;
        case kTagShare:
            shareLastPhoto();
            break;
        case kTagAlbum:
            // The frame's album button uses the same "photos" key and interval.
            if (QelUtils::canClick("photos", kPhotoRepeatMillis)) {
                Common::sound.play("Common:button");
                savePhotoToAlbum();
            }
            break;
        case SornToolbar::kTagSnapshotClose:
            Common::sound.play("Common:close");
            onSnapshotClosed();
            break;
        default:
            break;
    }
}

void PBase::setPhotoChromeVisible(bool visible) {
    if (_popupMenu != nullptr) _popupMenu->setVisible(visible);
    if (_interfaceLayer != nullptr) _interfaceLayer->setVisible(visible);
    if (_secondLayer != nullptr) _secondLayer->setVisible(visible);
}

// Must be paired with a later onSnapshotClosed, or the menu, both layers and the banner stay
// hidden.
void PBase::onSnapshotBefore() {
    setPhotoChromeVisible(false);
    hideAdBanner();
}

void PBase::onSnapshotClosed() {
    setPhotoChromeVisible(true);
    showAdBanner();
}

void PBase::showSnapshot2(const char* overlayPicture, engine::Node* node, int frame) {
    // One photo at a time: a second camera press during the flash or while the frame is
    // being chosen would capture the flash itself.
    if (_takingPhoto) return;
    // Stays set through the flash and the frame choice, and also blocks showSnapshot meanwhile.
    _takingPhoto = true;
    dropUnusedTextures();
    _isPhotoFrameFlow = true;
    onSnapshotBefore();
    engine::Sprite* overlay = addPhotoOverlay(overlayPicture);
    // Captured before the flash exists, so the flash is not in the picture. A null node means the
    // whole scene.
    keepCapturedHeroine(node != nullptr ? node : this);

    engine::Sprite* flash = engine::Sprite::create(kFlashPicture);
    Common::sound.play("Common:camera");
    // A frame of 0 or less lets the player choose; 1 or more goes straight to that frame. It also
    // runs when the flash picture is missing, so the photo still goes on.
    auto next = [this, frame] {
        if (frame <= 0) {
            showChooseFrameDialog();
        } else {
            showPhotoFrame(frame);
        }
    };
    if (flash == nullptr) {
        engine::logWarning("PBase", "no flash picture %s", kFlashPicture);
        next();
    } else {
        flash->setName("photo_flash");
        // Enlarged so far that even a tiny picture covers the window.
        flash->setScale(1000);
        flash->setPosition(_winSize.width / 2, _winSize.height / 2);
        addChild(flash, SornSnapshotLayer::kFlashZOrder);
        // The next step waits until the flash has faded and the pause is over. Removal is last,
        // because a node that leaves the scene takes its remaining actions with it.
        flash->runAction(engine::Sequence::create(
            engine::FadeOut::create(SornSnapshotLayer::kFlashFadeSeconds), engine::Hide::create(),
            engine::DelayTime::create(SornSnapshotLayer::kFlashPauseSeconds),
            engine::CallFunc::create(next), engine::RemoveSelf::create()));
    }
    // The overlay was needed only for the capture, so it goes while the flash is still running.
    removePhotoOverlay(overlay);
    onSnapshotAfter();
}

void PBase::keepCapturedHeroine(engine::Node* node) {
    // Cleared first, so a failed capture leaves no heroine from an earlier photo; the frame then
    // shows just the stage.
    _photoHeroine = nullptr;
    if (QelUtils::captureScreen(node, true) == nullptr) {
        engine::logWarning("PBase", "the photo could not be captured");
        return;
    }
    engine::Image* image = QelUtils::getLastScreenShotImage();
    if (image == nullptr) return;
    // The capture holds premultiplied colours; the photo frame blends it again.
    QelGraphics::unblendAlpha(image);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache->addImage(image, kPhotoTextureKey);
    if (texture == nullptr) return;
    texture->setAntiAliasTexParameters();
    _photoHeroine = engine::Sprite::createWithTexture(texture);
    // The sprite holds the texture from here on. Freeing the key lets the next photo be stored
    // under it with its own pixels.
    cache->removeTextureForKey(kPhotoTextureKey);
}

void PBase::showChooseFrameDialog() {
    QelLayerJson* document = QelLayerJson::create(kChooserDocument);
    // A document that loaded but has no sub nodes would leave nothing to tap, so it counts as
    // unusable and frame 1 is taken.
    const bool usable = document != nullptr && document->getSubNodeCount() > 0;
    SornModalDialog* dialog = usable ? SornModalDialog::create(document, true) : nullptr;
    if (dialog == nullptr) {
        engine::logWarning("PBase", "no frame chooser: the first frame is used");
        showPhotoFrame(1);
        return;
    }
    centreOnWindow(document);
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        document->setSubNodeOnClick(
            QelUtils::stringAddInt("photoFrame", frame, 3),
            [this, dialog, frame](engine::Node*, QelTouchEvent*) {
                // The photo frame is put up before the chooser closes.
                showPhotoFrame(frame);
                dialog->close(-1);
                Common::sound.play("Common:close");
            },
            2, 0, true);
    }
    addChild(dialog, kInterfaceZOrder);
    dialog->show(SornModalDialogAnimationPop);
    Common::sound.play("Common:popup");
}

void PBase::centreOnWindow(engine::Node* node) const {
    // Layers ignore their anchor when placed, so this is switched off to make the position mean
    // the centre.
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(_winSize.width / 2, _winSize.height / 2);
}
