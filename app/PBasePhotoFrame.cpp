/*
 * Shows the finished photo in a decorated frame and handles what the player does with it.
 * showPhotoFrame loads the frame document, lays the stage and _photoHeroine into its photo area,
 * then has it captured twice, small for a file and full for the buttons. Saving and emailing work
 * on the last screenshot taken, so the full capture must come last. _photoFrame is set while a
 * frame is open, and closePhotoFrame clears it and brings the interface back.
 */
#include <algorithm>
#include <cmath>

#include "app/Common.h"
#include "app/PBase.h"
#include "config/CommonTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "framework/SornToolbar.h"
#include "platform/QelUtils.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr const char* kAlbumName = "Vantelle";
constexpr const char* kButtons[] = {"close", "email", "photos", "share"};
constexpr uint8_t kDimOpacity = 150;
constexpr float kSmallCopyScale = 0.3f;
constexpr float kShowDelay = 0.5f;
constexpr float kRemoveDelay = 0.5f;
constexpr int kHeroineAboveStage = 11;

// A missing record gives an empty text, so callers need no null check.
std::string commonText(const char* key) {
    const CommonTemplate* record = ConfigDataTemplate<CommonTemplate>::Tem(key);
    return record != nullptr ? record->Value : "";
}

// Phones near 9:16 get the tall frames.
bool isTallScreen(const engine::Size& visible) {
    // 0.5625 is 9 / 16. A screen of 1080 by 1920 matches exactly; 768 by 1024 gives 0.75, which is
    // 0.1875 away and not tall; 1080 by 2340 gives about 0.4615 and falls just outside as well.
    return std::fabs(visible.width / visible.height - 0.5625f) < 0.1f;
}

// Switches the parts that belong to the screen and not to the photo, so that they can be hidden
// for the captures. Nodes the frame lacks are skipped.
void setNodesVisible(QelLayerJson* document, bool visible) {
    for (const char* name : kButtons) {
        if (engine::Node* node = document->getSubNode(name)) node->setVisible(visible);
    }
    if (engine::Node* dim = document->getChildByName("photo_dim")) dim->setVisible(visible);
}

// The part of the photo area one picture covers: a clipping node shaped like the area.
void addClippedPicture(engine::Sprite* area, engine::Node* picture, int zOrder) {
    // The stencil reuses the area's own texture, and the threshold below cuts the picture wherever
    // that texture is less than half opaque.
    engine::Sprite* stencil = engine::Sprite::createWithTexture(area->getTexture());
    stencil->setScale(area->getScaleX(), area->getScaleY());
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(area->getPosition());
    const engine::Size photo(area->getContentSize().width * area->getScaleX(),
                             area->getContentSize().height * area->getScaleY());
    const engine::Size size = picture->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The larger ratio fills the area without gaps and lets the rest be clipped. A 600 by 1000
        // picture in a 300 by 400 area takes max(0.5, 0.4) = 0.5, becomes 300 by 500 and loses 100
        // of its height.
        picture->setScale(std::max(photo.width / size.width, photo.height / size.height));
    }
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(0, 0);
    clip->addChild(picture);
    area->getParent()->addChild(clip, zOrder);
}

}  // namespace

void PBase::showPhotoFrame(int frame) {
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // Cleared before any return below, so the camera works again even if no frame can be shown.
    _takingPhoto = false;
    if (_photoFrame != nullptr) return;
    const bool tall = isTallScreen(_visibleSize);
    const std::string file =
        QelUtils::stringAddInt(tall ? "game/json/bigPhotoFrame" : "game/json/photoFrame", frame,
                               3) +
        ".json";
    QelLayerJson* document = QelLayerJson::create(file.c_str());
    if (document == nullptr || document->getSubNodeCount() == 0) {
        engine::logWarning("PBase", "no photo frame %s", file.c_str());
        // Without a frame there is nothing to close later, so the heroine is dropped and the
        // interface brought back here.
        _photoHeroine = nullptr;
        onSnapshotClosed();
        return;
    }
    _photoFrame = document;
    document->setName("photo_frame");
    // Fitted into the visible area, whatever the screen's pixel density.
    const engine::Size size = document->getContentSize();
    float scale = 1.0f;
    if (size.width > 0 && size.height > 0) {
        // Shrinks but never enlarges: a frame of 800 by 1200 in a visible area of 640 by 1136
        // takes the smaller of 0.8 and about 0.947, so 0.8.
        scale = std::min(
            1.0f, std::min(_visibleSize.width / size.width, _visibleSize.height / size.height));
    }
    document->setScale(scale);
    centreOnWindow(document);
    // The frame takes touches over the whole window and swallows them, so that taps beside it do
    // not reach the scene below.
    document->setCustomizeTouchRect(engine::Rect(0, 0, _winSize.width, _winSize.height), true);
    document->setTouchSwallowsTouches(true);
    document->setClickAble(true);
    document->setClickEffect(false);
    document->saveCurrentScale();

    engine::LayerColor* dim =
        engine::LayerColor::create({0, 0, 0, kDimOpacity}, _winSize.width, _winSize.height);
    dim->setName("photo_dim");
    dim->setIgnoreAnchorPointForPosition(false);
    dim->setAnchorPoint({0.5f, 0.5f});
    dim->setPosition(size.width / 2, size.height / 2);
    // The dim layer is a child and shrinks with the document, so the scale is divided out again,
    // with a margin added. At 0.8 it gets 1.75, which shows as 1.4 times the window.
    dim->setScale(1.0f / scale + 0.5f);
    document->addChild(dim, -1);

    wirePhotoFrameButtons(document);
    addChild(document, kInterfaceZOrder);
    // The frame's own back key: the back key closes the photo before anything else.
    document->addChild(SornToolbar::createBackKey([this] { closePhotoFrame(); }), -2);
    // The photo has to be in place before the capture, which draws the document as it is at that
    // moment.
    layPhotoIntoFrame(document);
    capturePhotoFrame(document, frame, scale);
}

void PBase::layPhotoIntoFrame(QelLayerJson* document) {
    auto* area = dynamic_cast<engine::Sprite*>(document->getSubNode("photoArea"));
    if (area == nullptr || area->getParent() == nullptr) {
        engine::logWarning("PBase", "the photo frame has no photo area");
        _photoHeroine = nullptr;
        return;
    }
    // The area node only lends its shape, place and depth to the clipped pictures.
    area->setVisible(false);
    const int z = area->getLocalZOrder();
    // The stage is captured again here, while the heroine comes from the earlier capture; she goes
    // 11 levels above it in the same area.
    if (_document != nullptr && QelUtils::captureScreen(_document, true) != nullptr) {
        addClippedPicture(
            area, engine::Sprite::createWithTexture(QelUtils::getLastScreenShotTexture()), z);
    }
    if (_photoHeroine != nullptr) {
        // Fully opaque at once: the photo is captured in this same frame.
        addClippedPicture(area, _photoHeroine.get(), z + kHeroineAboveStage);
    }
    // The clipping node now holds the sprite, so the scene gives up its own reference.
    _photoHeroine = nullptr;
}

// Converts the photo's box from the document's own coordinates to its current scale. A box at (50,
// 80) of 400 by 600 becomes (15, 24) and 120 by 180 at 0.3. The scale must therefore be set before
// the call.
engine::Rect PBase::photoFrameRect(QelLayerJson* document) {
    engine::Node* photo = document->getSubNode("photoFrame");
    engine::Rect box = photo != nullptr ? photo->getBoundingBox()
                                        : engine::Rect(engine::Vec2(), document->getContentSize());
    const float sx = document->getScaleX();
    const float sy = document->getScaleY();
    return engine::Rect(box.origin.x * sx, box.origin.y * sy, box.size.width * sx,
                        box.size.height * sy);
}

// Both captures leave out the buttons and the dim layer; the app icon appears only in the full
// one.
void PBase::capturePhotoFrame(QelLayerJson* document, int frame, float scale) {
    engine::Node* icon = document->getSubNode("appIcon");
    setNodesVisible(document, false);
    if (icon != nullptr) icon->setVisible(false);

    // The small copy the map shows later.
    document->setScale(scale * kSmallCopyScale);
    if (QelUtils::captureScreen(document, photoFrameRect(document), false) != nullptr) {
        std::string folder = QelUtils::getTemporaryFolderPath();
        if (!folder.empty()) {
            if (folder.back() != '/') folder += '/';
            const std::string path = QelUtils::stringAddInt(folder + "photo", frame, 1) + ".png";
            if (!QelUtils::saveLastScreenShot(path, false, false)) {
                engine::logWarning("PBase", "the small photo %s was not saved", path.c_str());
            }
            // A later photo with the same frame number writes to the same path, so the cached
            // texture has to go for the new file to be read.
            engine::TextureCache::getInstance()->removeTextureForKey(path);
        }
    }

    // The photo the buttons save and share.
    if (icon != nullptr) icon->setVisible(true);
    document->setScale(scale);
    // This has to be the last capture, because the email, album and share buttons use whatever was
    // captured last.
    QelUtils::captureScreen(document, photoFrameRect(document), true);

    // Hidden while the buttons and the dim layer are switched back on, then shown after half a
    // second.
    document->setVisible(false);
    setNodesVisible(document, true);
    document->runAction(
        engine::Sequence::create(engine::DelayTime::create(kShowDelay), engine::Show::create()));
}

void PBase::wirePhotoFrameButtons(QelLayerJson* document) {
    // A frame without a close button is allowed; the back key closes it too.
    if (QelBase* close = document->setSubNodeOnClick(
            "close", [this](engine::Node*, QelTouchEvent*) { closePhotoFrame(); }, 2, 0, true)) {
        close->nodeInstance()->setTag(SornToolbar::kTagClose);
    }
    document->setSubNodeOnClick(
        "email", [this](engine::Node*, QelTouchEvent*) { emailLastPhoto(); }, 2, 0, true);
    document->setSubNodeOnClick(
        "photos",
        [this](engine::Node*, QelTouchEvent*) {
            if (!QelUtils::canClick("photos", kPhotoRepeatMillis)) return;
            Common::sound.play("Common:button");
            savePhotoToAlbum();
        },
        2, 0, true);
    document->setSubNodeOnClick(
        "share", [this](engine::Node*, QelTouchEvent*) { shareLastPhoto(); }, 2, 0, true);
}

void PBase::closePhotoFrame() {
    if (_photoFrame == nullptr) return;
    QelLayerJson* document = _photoFrame;
    // Cleared at once, so a second close, by button or back key, returns at the top while the
    // document waits for removal.
    _photoFrame = nullptr;
    Common::sound.play("Common:close");
    onSnapshotClosed();
    document->setEnabled(false, true);
    document->setVisible(false);
    // Cancels the delayed show from capturePhotoFrame, which would bring the frame back if it is
    // closed within the first half second. It must come before the removal is started, or it would
    // cancel that as well.
    document->stopAllActions();
    // The document outlives the click that closed it, so the close button is not destroyed while
    // its handler is still running.
    document->runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelay),
                                                 engine::RemoveSelf::create()));
}

bool PBase::savePhotoToAlbum() {
    const std::string path = QelUtils::saveLastScreenShotToSystemAlbum(kAlbumName, false, true);
    // An empty path is the sign of failure; the result tells the caller which message the player
    // saw.
    if (path.empty()) {
        QelUtils::showMessage("Oh no!",
                              "The photo could not be saved this time. Please ask a grown-up to "
                              "check that there is room for pictures.");
        return false;
    }
    QelUtils::showMessage("Saved!", "Your photo is in the Vantelle album.");
    return true;
}

void PBase::emailLastPhoto() {
    Common::sound.play("Common:button");
    const std::string file = QelUtils::saveLastScreenShot(false, true);
    std::string body = commonText("Google:EMAIL_SHARE");
    // The store address goes in where the text has "%s"; if the text record is missing, the body
    // stays empty.
    QelUtils::replace(body, "%s", commonText("Google:THIS_APP_STORE_URL_LONG"));
    QelUtils::sendEMail("", "", body, file);
}

void PBase::shareLastPhoto() {
    Common::sound.play("Common:button");
    // If the photo cannot be written, the player hears the click but gets no message.
    if (QelUtils::saveLastScreenShot(false, true).empty()) return;
    // No sharing service on this host: the album keeps the photo instead.
    QelUtils::showMessage("Sharing",
                          "Sharing is not available here. Save the photo to the album "
                          "with the picture button.");
}
