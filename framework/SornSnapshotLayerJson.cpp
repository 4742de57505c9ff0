/*
 * Shows a captured photo inside a dialog built from a scene document. init loads the document,
 * checks the three nodes it needs, fits the photo, evens out the stretch and shrinks the result to
 * the view, in that order, because the later steps measure what the earlier ones set. Showing
 * plays the flash, then the mask fade together with the show animation; closing plays the close
 * animation and then removes or hides the dialog. Other methods use _document unchecked, so they
 * need an init that succeeded.
 */
#include "framework/SornSnapshotLayerJson.h"

#include <memory>

#include "engine/2d/LayerColor.h"
#include "engine/2d/text/Label.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "framework/SornToolbar.h"
#include "platform/QelUtils.h"
#include "toolkit/QelLayer.h"
#include "toolkit/QelSprite.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr const char* kTag = "SornSnapshotLayerJson";

bool isButtonName(const std::string& name) {
    return QelUtils::startWith(name, "button");
}

}  // namespace

SornSnapshotLayerJson* SornSnapshotLayerJson::snapShow(const std::string& documentFile,
                                                       engine::Texture2D* texture,
                                                       engine::Node* parent, int zOrder) {
    SornSnapshotLayerJson* dialog =
        engine::initAndAutorelease(new SornSnapshotLayerJson(), documentFile, texture);
    if (dialog == nullptr) return nullptr;
    // Without a parent the running scene takes the dialog; with no scene running the result is
    // null even when the photo and document were good.
    if (parent == nullptr) parent = engine::Director::getInstance()->getRunningScene();
    if (parent == nullptr) return nullptr;
    parent->addChild(dialog, zOrder);
    // doShowAnimation and doCloseAnimation ignore the type they are given, so the document's
    // animations play whatever style is passed here.
    dialog->show(SornModalDialogAnimationBackOut);
    return dialog;
}

SornSnapshotLayerJson* SornSnapshotLayerJson::snapShow(const std::string& documentFile,
                                                       const std::string& pictureFile) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(pictureFile);
    return snapShow(documentFile, texture, nullptr, 0);
}

bool SornSnapshotLayerJson::init(const std::string& documentFile, engine::Texture2D* texture) {
    if (texture == nullptr) {
        engine::logWarning(kTag, "no photo for %s", documentFile.c_str());
        return false;
    }
    _document = QelLayerJson::create(documentFile.c_str());
    engine::Node* pic = _document != nullptr ? _document->getSubNode("pic") : nullptr;
    engine::Node* main = _document != nullptr ? _document->getSubNode("mainLayer") : nullptr;
    engine::Node* bg = _document != nullptr ? _document->getSubNode("bg") : nullptr;
    if (pic == nullptr || main == nullptr || bg == nullptr) {
        engine::logWarning(kTag, "%s needs the nodes pic, mainLayer and bg", documentFile.c_str());
        return false;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    _document->setIgnoreAnchorPointForPosition(false);
    _document->setAnchorPoint({0.5f, 0.5f});
    _document->setOpacity(255);
    _document->setPosition(window.width / 2, window.height / 2);

    layPicture(pic, texture);
    undoDistortion(main, pic);
    // The handler just starts the close. The callback hears of it later, from doEventClosed, and
    // can tell the node by the tag set here.
    if (QelBase* closeButton = _document->setSubNodeOnClick(
            "close", [this](engine::Node*, QelTouchEvent*) { close(-1); }, 2, 0, true)) {
        closeButton->nodeInstance()->setTag(SornToolbar::kTagSnapshotClose);
    }
    fitIntoView(main);
    _removeOnClose = true;
    return SornModalDialog::init(_document, _removeOnClose);
}

void SornSnapshotLayerJson::layPicture(engine::Node* pic, engine::Texture2D* texture) {
    engine::Node* holder = pic;
    // For a QelLayer the photo goes into its protected node. The holder is emptied first, so what
    // the document placed there does not stay beside the photo.
    if (auto* layer = dynamic_cast<QelLayer*>(pic)) holder = layer->getProtectedNode();
    holder->removeAllChildren();
    _picture = QelSprite::createWithTexture(texture, "snapshot_picture");
    _picture->setAnchorPoint({0, 0});
    // With blending off the photo's pixels replace what is behind them, so alpha in the capture
    // cannot let the background through.
    _picture->setBlendFunc(engine::BlendFunc::DISABLE);
    _picture->setOpacityModifyRGB(true);
    const engine::Size photo = _picture->getContentSize();
    const engine::Size area = pic->getContentSize();
    // Each axis is scaled on its own to fill the area, which may distort: a 1600 x 800 photo in a
    // 600 x 400 area gets 0.375 and 0.5. The test avoids dividing by zero for an empty photo.
    if (photo.width > 0 && photo.height > 0) {
        _picture->setScale(area.width / photo.width, area.height / photo.height);
    }
    holder->addChild(_picture);
}

void SornSnapshotLayerJson::undoDistortion(engine::Node* main, engine::Node* pic) {
    const engine::Vec2 before(main->getScaleX(), main->getScaleY());
    const engine::Size area = pic->getContentSize();
    // Stretching main along the area's longer side makes the photo's two scales equal again: 0.5 /
    // 0.375 = 1.333, and 0.375 * 1.333 = 0.5. A square area takes the second branch. The scales
    // come from layPicture, which must have run.
    if (area.width > area.height) {
        main->setScaleX(_picture->getScaleY() / _picture->getScaleX());
    } else {
        main->setScaleY(_picture->getScaleX() / _picture->getScaleY());
    }
    // The inverse of the stretch, for the close node and the buttons, so they keep their shape: 1
    // / 1.333 = 0.75, which main's 1.333 brings back to 1.
    const float keepX = before.x / main->getScaleX();
    const float keepY = before.y / main->getScaleY();
    for (int i = 0; i < _document->getSubNodeCount(); ++i) {
        const char* name = _document->getSubKeyByIndex(i);
        if (name == nullptr || (!isButtonName(name) && std::string(name) != "close")) continue;
        engine::Node* node = _document->getSubNodeByIndex(i);
        node->setScale(node->getScaleX() * keepX, node->getScaleY() * keepY);
    }
}

void SornSnapshotLayerJson::fitIntoView(engine::Node* main) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Measured after undoDistortion, so the stretch is included. One factor for both axes keeps
    // the photo's proportions: a 1500 wide bg in a 1200 wide view gives 0.8. The height is tested
    // just when the width fits.
    const engine::Rect bg = QelUtils::calculateAABBInWorld(_document->getSubNode("bg"));
    if (bg.size.width > visible.width) {
        const float factor = visible.width / bg.size.width;
        main->setScale(main->getScaleX() * factor, main->getScaleY() * factor);
    } else if (bg.size.height > visible.height) {
        const float factor = visible.height / bg.size.height;
        main->setScale(main->getScaleX() * factor, main->getScaleY() * factor);
    }
}

void SornSnapshotLayerJson::playThen(const char* name, std::function<void()> done) {
    // Tells whether the animation was found. The lambda holds it by reference, so it may run only
    // while playAnimation is still on the stack; the last-frame callback outlives this method and
    // therefore takes copies.
    bool started = false;
    _document->playAnimation(name, true, false, nullptr,
                             [&started, done](QelActionTimeline* timeline) {
                                 if (timeline == nullptr) return;
                                 started = true;
                                 // Shared by copies of the callback, so done runs once even if the
                                 // timeline reaches its last frame again.
                                 auto fired = std::make_shared<bool>(false);
                                 timeline->setLastFrameCallFunc([fired, done] {
                                     if (*fired) return;
                                     *fired = true;
                                     done();
                                 });
                             });
    if (!started) done();
}

void SornSnapshotLayerJson::doShowMaskLayer() {
    // The mask waits for the flash.
    getMaskLayer()->stopAllActions();
    getMaskLayer()->setOpacity(0);
}

void SornSnapshotLayerJson::doShowAnimation(int) {
    getContentNode()->setVisible(true);
    // Holds the dialog until the last frame has run, even if its parent drops it meanwhile.
    engine::RefPtr<SornSnapshotLayerJson> keep(this);
    playThen("aniFlash", [keep] {
        // The mask that doShowMaskLayer held at zero starts its fade here, over the length of
        // aniShow. onDialogShown waits for the end of that second animation.
        keep->setMaskDuration(keep->_document->getAnimationDuration("aniShow"));
        keep->SornModalDialog::doShowMaskLayer();
        keep->playThen("aniShow", [keep] { keep->onDialogShown(); });
    });
}

void SornSnapshotLayerJson::doHideMaskLayer() {
    setMaskDuration(_document->getAnimationDuration("aniClose"));
    SornModalDialog::doHideMaskLayer();
}

void SornSnapshotLayerJson::doCloseAnimation(int) {
    engine::RefPtr<SornSnapshotLayerJson> keep(this);
    playThen("aniClose", [keep] {
        if (keep->_removeOnClose) {
            // Removal runs as an action 0.1 seconds later, and so outside this timeline callback.
            keep->runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelay),
                                                     engine::RemoveSelf::create()));
        } else {
            keep->getContentNode()->setVisible(false);
        }
    });
}

void SornSnapshotLayerJson::doCloseHide() {
    // The close animation decides when the dialog goes.
}

void SornSnapshotLayerJson::doEventClosed() {
    SornModalDialog::doEventClosed();
    engine::Node* close = _document->getSubNode("close");
    if (close != nullptr && _callback) _callback(close, nullptr);
}

void SornSnapshotLayerJson::setOnButtonClick(ButtonCallback callback) {
    _callback = std::move(callback);
    for (int i = 0; i < _document->getSubNodeCount(); ++i) {
        const char* name = _document->getSubKeyByIndex(i);
        // The close node is passed over, since its own click handler has to start the close.
        if (name == nullptr || !isButtonName(name)) continue;
        engine::Node* node = _document->getSubNodeByIndex(i);
        QelBase* base = QelBase::convertToQelBase(node);
        if (base == nullptr) continue;
        base->setOnClick(_callback);
        base->setEffectOpacity(kButtonEffectOpacity);
        if (node->getChildrenCount() > 0) {
            // The first child may reach beyond the button, and uniting both boxes lets a touch
            // there count: a 100 wide button whose child spans -20 to 120 gets an area 140 wide.
            engine::Rect area(engine::Vec2(), node->getContentSize());
            area = area.unionWithRect(node->getChildren().front()->getBoundingBox());
            base->setCustomizeTouchRect(area, true);
        }
    }
}

void SornSnapshotLayerJson::setButtonLabelString(const std::string& labelName,
                                                 const std::string& text) {
    if (engine::Label* label = _document->getSubLabel(labelName)) label->setString(text);
}
