/*
 * Shows the album as a window-wide layer with a column of thumbnails, a large view of the tapped
 * one and a button to delete it. refresh() reads the album into _names and tags each thumbnail
 * with its index there; showPhoto() and deleteShownPhoto() find the file through that index. The
 * large view and _shown belong together: showPhoto() sets them and closePhoto() clears them. A
 * confirmed deletion closes the large view and rebuilds the column, so the tags match the names
 * again.
 */
#include "game/dressup/PhotoGallery.h"

#include <algorithm>

#include "app/Common.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/TextureCache.h"
#include "framework/SornToolbar.h"
#include "game/dressup/PhotoAlbum.h"
#include "toolkit/QelButton.h"
#include "toolkit/QelSprite.h"
#include "toolkit/QelVScrollLayer.h"

namespace {

constexpr uint8_t kDimOpacity = 170;
constexpr float kBigShare = 0.85f;

engine::LayerColor* windowDim(const engine::Size& window) {
    return engine::LayerColor::create({0, 0, 0, kDimOpacity}, window.width, window.height);
}

// A picture of the album, scaled to fit the box; null when it cannot be read.
QelSprite* fittedPhoto(const std::string& path, float width, float height) {
    QelSprite* photo = QelSprite::create(path.c_str(), true);
    if (photo == nullptr) {
        engine::logWarning("PhotoGallery", "cannot show %s", path.c_str());
        return nullptr;
    }
    const engine::Size size = photo->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The smaller ratio fits both sides and keeps the proportions: 1000 by 2000 in a box of
        // 500 by 500 gets 0.25.
        photo->setScale(std::min(width / size.width, height / size.height));
    }
    return photo;
}

}  // namespace

PhotoGallery* PhotoGallery::create() {
    return engine::initAndAutorelease(new PhotoGallery());
}

bool PhotoGallery::init() {
    if (!QelLayer::init()) return false;
    setName("photo_gallery");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Everything under the gallery waits while it is open.
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(engine::Rect(0, 0, window.width, window.height), false);
    // The z orders build the stack: dimming at -2, panel at -1, list at 1, close button at 5. The
    // large view comes in at 10 and so covers the close button too.
    addChild(windowDim(window), -2);
    if (engine::Sprite* panel = engine::Sprite::create(kPanelPicture)) {
        panel->setPosition(window.width / 2, window.height / 2);
        addChild(panel, -1);
    }
    if (QelButton* closeButton = QelButton::create(kCloseButton)) {
        closeButton->setName("close");
        closeButton->setTag(SornToolbar::kTagClose);
        const engine::Rect list = listWindow();
        closeButton->setPosition(list.getMaxX() + 10, list.getMaxY() + 60);
        closeButton->setOnClick([this](engine::Node*, QelTouchEvent*) { close(); });
        addChild(closeButton, 5);
    }
    addChild(SornToolbar::createBackKey([this] { onBackKey(); }), -3);
    refresh();
    Common::sound.play("Common:popup");
    return true;
}

// The list reaches from 430 below the middle of the window to 370 above it; in a window 1136 high
// that is 138 to 938. The close button is placed from the same rectangle.
engine::Rect PhotoGallery::listWindow() const {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return {window.width / 2 - kThumbWidth / 2 - 10, window.height / 2 - 430, kThumbWidth + 20,
            800};
}

// Can run again at any time, as it first removes the old list or the empty picture, so that only
// one of them is on show.
void PhotoGallery::refresh() {
    if (_list != nullptr) _list->removeFromParent();
    if (_empty != nullptr) _empty->removeFromParent();
    _list = nullptr;
    _empty = nullptr;
    _folder = PhotoAlbum::folder();
    _names = PhotoAlbum::photoNames();
    QelScrollLayer::Items items;
    const engine::Rect window = listWindow();
    for (size_t i = 0; i < _names.size(); ++i) {
        QelSprite* thumb = fittedPhoto(_folder + _names[i], kThumbWidth, kThumbHeight);
        if (thumb == nullptr) continue;
        // The tag is the index in _names, not the place in the column. If the second of three
        // pictures cannot be read, the tags are 0 and 2 and still lead to the right files.
        thumb->setTag(static_cast<int>(i));
        thumb->setName("thumb");
        // The column sets the height; across, the thumbnails sit in the middle.
        thumb->setPositionX(window.getMidX());
        items.emplace_back(QelScrollItem::create(thumb, kThumbWidth, kThumbHeight));
    }
    // Also true when the album has files but none of them could be read.
    if (items.empty()) {
        _empty = engine::Sprite::create(kEmptyPicture);
        if (_empty != nullptr) {
            _empty->setPosition(window.getMidX(), window.getMidY());
            addChild(_empty, 1);
        }
        return;
    }
    _list = QelVScrollLayer::create(items, window, std::nullopt, false, 200, engine::Color3B::WHITE,
                                    true, false, true, kThumbSpacing, kThumbSpacing);
    if (_list == nullptr) return;
    _list->setName("gallery_list");
    _list->setDrawsOnlyItemsInWindow(true);
    _list->setOnItemClick([this](engine::Node* node, QelTouchEvent*) {
        if (node != nullptr) showPhoto(node->getTag());
    });
    addChild(_list, 1);
}

void PhotoGallery::showPhoto(int index) {
    // An open large view makes further taps on thumbnails do nothing, so _shown keeps naming the
    // picture on display.
    if (index < 0 || index >= static_cast<int>(_names.size()) || _bigView != nullptr) return;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Size visible = director->getVisibleSize();
    QelSprite* photo =
        fittedPhoto(_folder + _names[index], visible.width * kBigShare, visible.height * 0.75f);
    if (photo == nullptr) return;
    Common::sound.play("Common:button");
    _shown = index;
    _bigView = QelLayer::create();
    _bigView->setName("gallery_big");
    _bigView->setClickAble(true);
    _bigView->noClickMoveEffect();
    _bigView->setTouchSwallowsTouches(true);
    _bigView->setCustomizeTouchRect(engine::Rect(0, 0, window.width, window.height), false);
    _bigView->setOnClick([this](engine::Node*, QelTouchEvent*) { closePhoto(); });
    _bigView->addChild(windowDim(window), -1);
    photo->setName("big_photo");
    photo->setPosition(window.width / 2, window.height / 2 + 60);
    _bigView->addChild(photo, 1);
    if (QelButton* remove = QelButton::create(kDeleteButton)) {
        remove->setName("delete");
        // Measured from the scaled picture, so the button stays 80 below it whatever its height.
        // The picture must have its scale and position by now.
        remove->setPosition(window.width / 2, photo->getBoundingBox().getMinY() - 80);
        // A tap anywhere on the large view closes it; swallowing the touch keeps a press on this
        // button from doing that as well.
        remove->setTouchSwallowsTouches(true);
        remove->setOnClick([this](engine::Node*, QelTouchEvent*) { deleteShownPhoto(); });
        _bigView->addChild(remove, 2);
    }
    addChild(_bigView, 10);
}

void PhotoGallery::closePhoto() {
    if (_bigView == nullptr) return;
    Common::sound.play("Common:close");
    _bigView->removeFromParent();
    _bigView = nullptr;
    _shown = -1;
}

// The answer can come late, so the callback keeps its own copy of the path and a reference that
// holds the gallery alive, even if the player has closed it meanwhile.
void PhotoGallery::deleteShownPhoto() {
    if (_shown < 0 || _shown >= static_cast<int>(_names.size())) return;
    Common::sound.play("Common:button");
    const std::string path = _folder + _names[_shown];
    engine::RefPtr<PhotoGallery> keep(this);
    PhotoAlbum::askToDelete(_names[_shown], [keep, path](bool deleted) {
        if (!deleted) return;
        // Drops the texture held under this path, so a later file of the same name cannot show the
        // deleted picture.
        engine::TextureCache::getInstance()->removeTextureForKey(path);
        // Goes before refresh(), because _shown is an index into the old names. If the large view
        // is already closed, this does nothing.
        keep->closePhoto();
        keep->refresh();
    });
}

void PhotoGallery::close() {
    Common::sound.play("Common:close");
    // removeFromParent() may destroy the gallery, so the callback is moved to a local first and no
    // member is used afterwards.
    std::function<void()> closed = std::move(_onClosed);
    removeFromParent();
    if (closed) closed();
}

// Steps back one level at a time: the large view first, then the gallery.
void PhotoGallery::onBackKey() {
    if (_bigView != nullptr) {
        closePhoto();
    } else {
        close();
    }
}
