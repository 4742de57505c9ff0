/*
 * Shows a picture through a nine-slice child that is replaced whenever a new picture or the
 * placeholder comes up. A file goes through showFile, then showFrame, which builds the child, then
 * loadTextureAfter, which records names and flags and settles the view's size. Changes of size,
 * cap insets or nine-slice mode end in refreshScale9, which fits the child to the view. init
 * creates a first, empty child, so the code that runs after it can rely on having one.
 */
#include "toolkit/QelSpriteImageView.h"

#include "engine/2d/sprites/Scale9Sprite.h"
#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/Texture2D.h"
#include "toolkit/QelGrayProgram.h"

namespace {

constexpr const char* kLogTag = "QelSpriteImageView";

bool isZero(const engine::Size& size) {
    return size.width == 0.0f && size.height == 0.0f;
}

}  // namespace

QelSpriteImageView* QelSpriteImageView::create() {
    return engine::initAndAutorelease(new QelSpriteImageView());
}

QelSpriteImageView* QelSpriteImageView::create(const char* file, bool premultiplied) {
    return engine::initAndAutorelease(new QelSpriteImageView(), [&](QelSpriteImageView* view) {
        return view->initWithFile(file, premultiplied);
    });
}

bool QelSpriteImageView::init() {
    if (!QelSprite::init()) return false;
    showFrame(nullptr);
    return true;
}

bool QelSpriteImageView::initWithFile(const char* file, bool premultiplied) {
    return init() && showFile(file, nullptr, premultiplied);
}

bool QelSpriteImageView::initWithFile(const char* file, const engine::Rect& rect,
                                      bool premultiplied) {
    return init() && showFile(file, &rect, premultiplied);
}

bool QelSpriteImageView::showFile(const char* file, const engine::Rect* rect, bool premultiplied) {
    if (file == nullptr || *file == '\0') {
        engine::logError(kLogTag, "no picture file");
        return false;
    }
    engine::Texture2D* texture = loadPicture(file, premultiplied);
    // Leaving before showFrame keeps the present child, names and flags as they were.
    if (texture == nullptr) return false;
    const engine::Rect whole{{0.0f, 0.0f}, texture->getContentSize()};
    showFrame(engine::SpriteFrame::createWithTexture(texture, rect != nullptr ? *rect : whole));
    loadTextureAfter(file);
    return true;
}

void QelSpriteImageView::showFrame(engine::SpriteFrame* frame) {
    // _scale9Sprite is a plain pointer and the protected node holds the child, so removal may free
    // the old sprite; the pointer is replaced straight away.
    if (_scale9Sprite != nullptr) _scale9Sprite->removeFromParent();
    _scale9Sprite = frame != nullptr
                        ? engine::Scale9Sprite::createWithSpriteFrame(frame, _capInsets)
                        : engine::Scale9Sprite::create();
    // A new child knows nothing of the view, so insets, blend function and gray state are handed
    // over here. A further setting that lives on the child must be added too, or the next picture
    // loses it.
    _scale9Sprite->setAnchorPoint({0.0f, 0.0f});
    _scale9Sprite->setCapInsets(_capInsets);
    _scale9Sprite->setCascadeColorEnabled(true);
    _scale9Sprite->setCascadeOpacityEnabled(true);
    _scale9Sprite->setBlendFunc(getBlendFunc());
    QelGrayProgram::apply(_scale9Sprite, isGrayEnabled());
    getProtectedNode()->addChild(_scale9Sprite);
}

void QelSpriteImageView::loadTextureAfter(const char* file) {
    _textureLoaded = true;
    setSpriteLoaded(true);
    _imageFileName = file != nullptr ? file : "";
    setSpriteFileName(_imageFileName);
    // With 80x80 kept, a 200x100 picture leaves the view at 80x80. The base setter is called
    // directly because this class's own setContentSize ignores new sizes while one is kept.
    if (keepsItsSize()) {
        QelSprite::setContentSize(_keptSize);
    } else {
        setContentSize(_scale9Sprite->getOriginalSize());
    }
    _scale9Sprite->setColor(engine::Color3B::WHITE);
    _scale9Sprite->setOpacity(255);
    refreshScale9();
}

void QelSpriteImageView::loadSpriteTexture(bool async) {
    if (isSpriteLoaded()) return;
    // Always at once: the nine-slice sprite needs the picture's size to lay itself out.
    if (!showFile(getSpriteFileName().c_str(), nullptr, nextLoadPremultiplied())) {
        // A failed load still counts as done, so later calls return early until the sprite is
        // marked as not loaded again. _textureLoaded is left as it was.
        setSpriteLoaded(true);
    }
}

void QelSpriteImageView::loadLazySpriteTexture() {
    engine::Texture2D* placeholder = loadPicture(kPlaceholderFile, true);
    showFrame(placeholder != nullptr
                  ? engine::SpriteFrame::createWithTexture(
                        placeholder, {{0.0f, 0.0f}, placeholder->getContentSize()})
                  : nullptr);
    // The stored file names are not touched, so loadSpriteTexture can still find the real picture
    // later.
    setContentSize(_scale9Sprite->getOriginalSize());
    refreshScale9();
    _textureLoaded = false;
    setSpriteLoaded(false);
}

bool QelSpriteImageView::keepsItsSize() const {
    // A size of 0x0 does not count as kept, so a view without a size takes that of its first
    // picture even with keepContentSize on.
    return _keepContentSize && !isZero(_keptSize);
}

void QelSpriteImageView::setContentSize(const engine::Size& size) {
    // While a size is kept, a new one is dropped, not stored for later. To resize such a view,
    // turn keepContentSize off first.
    if (!keepsItsSize()) {
        _keptSize = size;
        QelSprite::setContentSize(size);
    }
    refreshScale9();
}

void QelSpriteImageView::refreshScale9() {
    // The engine sprite sets its content size while it is still being built.
    if (_scale9Sprite == nullptr) return;
    const engine::Size& size = getContentSize();
    // In nine-slice mode the child takes the view's size at scale 1, so the slices do the
    // stretching. Otherwise it keeps the picture's size and is scaled as a whole: a 100x50 picture
    // in a 200x200 view gets scales 2 and 4.
    if (_scale9Enabled) {
        _scale9Sprite->setScale(1.0f);
        _scale9Sprite->setContentSize(size);
        return;
    }
    const engine::Size& picture = _scale9Sprite->getOriginalSize();
    _scale9Sprite->setContentSize(picture);
    // An empty child has no size to divide by.
    if (picture.width == 0.0f || picture.height == 0.0f) return;
    _scale9Sprite->setScale(size.width / picture.width, size.height / picture.height);
}

void QelSpriteImageView::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    refreshScale9();
}

void QelSpriteImageView::setCapInsets(const engine::Rect& insets) {
    _capInsets = insets;
    if (_scale9Sprite != nullptr) _scale9Sprite->setCapInsets(insets);
    refreshScale9();
}

void QelSpriteImageView::setBlendFunc(const engine::BlendFunc& blend) {
    QelSprite::setBlendFunc(blend);
    if (_scale9Sprite != nullptr) _scale9Sprite->setBlendFunc(blend);
}

void QelSpriteImageView::setGrayEnabled(bool gray, bool recursive) {
    QelGrayProgram::apply(_scale9Sprite, gray);
    QelSprite::setGrayEnabled(gray, recursive);
}

QelBase* QelSpriteImageView::clone(bool copyCallbacks, bool copyChildren) {
    QelSpriteImageView* copy = nullptr;
    // Three cases: no file name gives an empty copy, a loaded picture is loaded again by name, and
    // an unloaded one gives a copy that shows the placeholder and remembers the name.
    if (_imageFileName.empty() && getSpriteFileName().empty()) {
        copy = create();
    } else if (_textureLoaded) {
        copy = create(_imageFileName.c_str(), true);
    } else {
        copy = create();
        if (copy != nullptr) {
            copy->setSpriteFileName(getSpriteFileName());
            copy->loadLazySpriteTexture();
        }
    }
    if (copy == nullptr) return nullptr;
    copy->_scale9Enabled = _scale9Enabled;
    copy->setCapInsets(_capInsets);
    // The keep flag is off while the size is set, since setContentSize would otherwise ignore it,
    // and takes the source's value only afterwards.
    copy->_keepContentSize = false;
    copy->setContentSize(_keptSize);
    copy->_keepContentSize = _keepContentSize;
    copyProperties(this, copy, copyCallbacks);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->_scale9Sprite->setVisible(_scale9Sprite->isVisible());
    copy->_scale9Sprite->setBlendFunc(_scale9Sprite->getBlendFunc());
    cloneSubNodes(this, copy, copyCallbacks, copyChildren);
    return copy;
}
