/*
 * Presents a captured photo: show puts the texture into a sprite, layOut sizes the frame to its
 * proportions and places the buttons, then the controls appear at once or after the flash. The
 * layer starts hidden and disabled, and setControlVisibleEnabled is the shared switch for frame,
 * photo and buttons. Clicks pass through onButton while the back key goes straight to hide, and
 * both report to the same callback. init has to succeed before show, since layOut uses the frame
 * sprite unchecked.
 */
#include "framework/SornSnapshotLayer.h"

#include <algorithm>

#include "engine/2d/sprites/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"
#include "framework/SornToolbar.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"

namespace {

// A square window counts as landscape.
bool isLandscape() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return window.height <= window.width;
}

}  // namespace

SornSnapshotLayer* SornSnapshotLayer::create(ButtonCallback callback) {
    return engine::initAndAutorelease(new SornSnapshotLayer(), std::move(callback));
}

bool SornSnapshotLayer::init(ButtonCallback callback) {
    if (!QelLayer::init()) return false;
    _callback = std::move(callback);
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    const engine::Director* director = engine::Director::getInstance();
    setCustomizeTouchRect(engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()),
                          false);
    setVisible(false);
    setEnabled(false, true);

    _frameSprite = engine::Sprite::create(kFramePicture);
    if (_frameSprite == nullptr) return false;
    addChild(_frameSprite, 0);
    const engine::Size frame = _frameSprite->getContentSize();
    // Scales that stretch the frame to the visible area: a 600 high frame in a 720 high view gives
    // 720 / 600 = 1.2. layOut takes one of them as it is and works out the other axis from the
    // photo.
    _scaleToWidth = director->getVisibleSize().width / frame.width;
    _scaleToHeight = director->getVisibleSize().height / frame.height;

    // This toolbar holds no buttons, so a back key press runs just the handler, and hide(true)
    // reports it as a press of the close button.
    addChild(SornToolbar::createBackKey([this] { hide(true); }), -1);
    return true;
}

QelButton* SornSnapshotLayer::addButton(const std::string& file, int tag, float scale, float x,
                                        float y, const char* selectedSuffix,
                                        const char* selectedReplacement, int priority) {
    QelButton* button = QelButton::create(file.c_str());
    if (button == nullptr) return nullptr;
    button->setGlobalZOrder(getGlobalZOrder());
    button->setTag(tag);
    button->setScale(scale);
    if (selectedSuffix != nullptr) {
        button->setSelectedSpriteSuffix(selectedSuffix, selectedReplacement, false);
    }
    if (selectedSuffix != nullptr && selectedReplacement != nullptr) button->noClickMoveEffect();
    button->setTouchPriority(priority);
    button->setTouchSwallowsTouches(true);
    button->setOnClick([this](engine::Node* node, QelTouchEvent* event) { onButton(node, event); });
    button->setEnabled(false, true);
    // The close button stays out of _buttons because layOut pins it to a corner of the frame,
    // while the others share the row below the photo.
    if (tag == SornToolbar::kTagSnapshotClose) {
        _closeButton = button;
    } else {
        _buttons.push_back(button);
    }
    // Zero for both keeps the button's default place. Either way layOut sets a new position at the
    // next show.
    if (x != 0.0f || y != 0.0f) button->setPosition(x, y);
    addChild(button, 2);
    return button;
}

void SornSnapshotLayer::onEnter() {
    QelLayer::onEnter();
    // Saves the visibility the scene gave its buttons, once. On a later enter hide may have made
    // them invisible, and saving that would keep them hidden at the next show.
    if (!_firstEnter) return;
    _firstEnter = false;
    for (QelButton* button : _buttons) button->saveCurrentVisible();
}

// --- showing ---------------------------------------------------------------------------------

void SornSnapshotLayer::snapShow(engine::Node* node, const engine::Rect& rect, bool flash,
                                 bool frameSize) {
    show(QelUtils::captureScreen(node, rect, frameSize), flash);
}

void SornSnapshotLayer::snapShow(engine::Node* node, bool flash, bool frameSize) {
    snapShow(node, engine::Rect(), flash, frameSize);
}

void SornSnapshotLayer::snapShow(const std::string& pictureFile, bool flash) {
    show(QelUtils::captureScreenFromFile(pictureFile), flash);
}

void SornSnapshotLayer::show(engine::Texture2D* texture, bool flash) {
    // A null texture changes nothing: an earlier photo stays, and a hidden layer stays hidden.
    if (texture == nullptr) return;
    if (_photoSprite != nullptr) _photoSprite->removeFromParent();
    _photoSprite = engine::Sprite::createWithTexture(texture);
    addChild(_photoSprite, 1);
    layOut(_photoSprite->getContentSize());
    setVisible(true);
    if (flash) {
        playCameraEffect();
    } else {
        setControlVisibleEnabled(true);
    }
}

void SornSnapshotLayer::layOut(const engine::Size& photo) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size frameSize = _frameSprite->getContentSize();
    const bool landscape = isLandscape();

    // Drops the shrink left by an earlier photo, because the end of this method sets a scale just
    // for a frame that is too large.
    setScale(1.0f);
    // In landscape the frame fills the height and its width follows the photo. A 1000 x 600 frame,
    // _scaleToHeight 1.2 and an 800 x 600 photo give 720 * 800 / 600 - 20 = 940 units of width, so
    // frameX is 0.94. Portrait swaps the axes and takes off 15.
    const float frameX =
        landscape ? (frameSize.height * _scaleToHeight * photo.width / photo.height - 20) /
                        frameSize.width
                  : _scaleToWidth;
    const float frameY = landscape
                             ? _scaleToHeight
                             : (frameSize.width * _scaleToWidth * photo.height / photo.width - 15) /
                                   frameSize.height;
    _frameSprite->setScale(frameX, frameY);
    _frameSprite->setPosition(window.width / 2, window.height / 2);
    const engine::Rect frame = _frameSprite->getBoundingBox();

    if (_closeButton != nullptr) {
        if (landscape) {
            _closeButton->setAnchorPoint({0.5f, 0.5f});
            _closeButton->setPosition(frame.getMaxX() - frameX * 66, frame.getMaxY() - frameY * 42);
        } else {
            _closeButton->setAnchorPoint({1.0f, 1.0f});
            _closeButton->setPosition(frame.getMaxX() - 5, frame.getMaxY());
        }
    }

    // With the same photo in a 720 high view this is 720 / 600 * 0.775 = 0.93, so the photo
    // measures 744 x 558.
    const float photoScale =
        landscape ? visible.height / photo.height * 0.775f : visible.width / photo.width * 0.8f;
    _photoSprite->setScale(photoScale);
    _photoSprite->setAnchorPoint({0.5f, 1.0f});
    const float photoWidth = photo.width * photoScale;
    const float photoHeight = photo.height * photoScale;
    // The upper edge of the photo, whose anchor is its top middle. Landscape leaves 40 percent of
    // the spare height above it, here (720 - 558) * 0.4 = 64.8. Portrait takes the top margin from
    // half the spare width instead.
    const float photoTop =
        landscape ? frame.getMaxY() - (frame.size.height - photoHeight) * 0.4f
                  : frame.getMaxY() - (frame.size.width - frameX * 16 - photoWidth) * 0.5f;
    _photoSprite->setPosition(window.width / 2, photoTop);
    layOutButtons(frame, _photoSprite->getBoundingBox(), frameY);

    // One factor for the whole layer keeps frame, photo and buttons together: a 1500 wide frame in
    // a 1200 wide view gives 0.8. The height is tested just when the width fits.
    if (frame.size.width > visible.width) {
        setScale(visible.width / frame.size.width);
    } else if (frame.size.height > visible.height) {
        setScale(visible.height / frame.size.height);
    }
}

void SornSnapshotLayer::layOutButtons(const engine::Rect& frame, const engine::Rect& photo,
                                      float frameScaleY) {
    if (_buttons.empty()) return;
    const float y =
        photo.getMinY() - (photo.getMinY() - (frame.getMinY() + frameScaleY * 34)) * 0.5f;
    auto scaledWidth = [](const QelButton* button) {
        return button->getContentSize().width * button->getScaleX();
    };
    if (_buttons.size() == 1) {
        _buttons[0]->setPosition(photo.getMaxX() - scaledWidth(_buttons[0]) / 2 - 20, y);
        return;
    }
    float total = 0;
    for (const QelButton* button : _buttons) total += scaledWidth(button);
    // There is one gap more than there are buttons, so the outer ones keep the same distance from
    // the photo's sides: three 100 wide buttons under a 744 wide photo give (744 - 300) / 4 = 111.
    const float gap = (photo.size.width - total) / static_cast<float>(_buttons.size() + 1);
    float left = frame.origin.x + (frame.size.width - photo.size.width) / 2;
    for (QelButton* button : _buttons) {
        const float width = scaledWidth(button);
        button->setPosition(left + gap + width / 2, y);
        left += gap + width;
    }
}

// --- flash, controls, clicks -----------------------------------------------------------------

void SornSnapshotLayer::playCameraEffect() {
    if (_flashSprite == nullptr) {
        _flashSprite = engine::Sprite::create(kFlashPicture);
        if (_flashSprite == nullptr) {
            setControlVisibleEnabled(true);
            return;
        }
        _flashSprite->setScale(1000.0f);
        addChild(_flashSprite, kFlashZOrder);
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // layOut may have scaled the layer, so the window's centre is converted to the layer's own
    // coordinates. show therefore lays out before it flashes.
    _flashSprite->setPosition(convertToNodeSpace({window.width / 2, window.height / 2}));
    setControlVisibleEnabled(false);
    // Stops a flash still under way, whose last step would bring the controls back during this
    // one. The new sequence brings them back after 0.25 + 0.3 = 0.55 seconds.
    _flashSprite->stopAllActions();
    _flashSprite->setVisible(true);
    _flashSprite->setOpacity(255);
    _flashSprite->runAction(engine::Sequence::create(
        engine::FadeOut::create(kFlashFadeSeconds), engine::Hide::create(),
        engine::DelayTime::create(kFlashPauseSeconds),
        engine::CallFunc::create([this] { setControlVisibleEnabled(true); })));
}

void SornSnapshotLayer::setControlVisibleEnabled(bool visible) {
    setEnabled(visible, true);
    if (_closeButton != nullptr) {
        _closeButton->setEnabled(visible, true);
        _closeButton->setVisible(visible);
    }
    for (QelButton* button : _buttons) {
        button->setEnabled(visible, true);
        button->setVisible(visible && button->getSavedVisible());
    }
    _frameSprite->setVisible(visible);
    if (_photoSprite != nullptr) _photoSprite->setVisible(visible);
}

void SornSnapshotLayer::onButton(engine::Node* node, QelTouchEvent* event) {
    // Hides without notice because the callback follows with the real event; hide(true) would
    // report the click twice.
    if (node != nullptr && node->getTag() == SornToolbar::kTagSnapshotClose) hide(false);
    if (_callback) _callback(node, event);
}

void SornSnapshotLayer::hide(bool notify) {
    // The callback may drop the last outside reference.
    engine::RefPtr<SornSnapshotLayer> keepAlive(this);
    setVisible(false);
    setControlVisibleEnabled(false);
    // The close button stands in as sender with a null event, so the callback must accept null.
    // Without a close button nothing is reported.
    if (notify && _closeButton != nullptr && _callback) _callback(_closeButton, nullptr);
}
