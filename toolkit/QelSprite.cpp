/*
 * A sprite whose picture can be loaded later than the sprite itself and dropped again.
 * _spriteFileName names the picture, or a sprite frame if _frameBased is set, and _spriteLoaded
 * tells whether it has been asked for. A deferred sprite shows a placeholder until
 * loadSpriteTexture fetches the real picture, at once or in the background through the texture
 * cache; unloadSpriteTexture brings the placeholder back. Each such swap initialises the engine
 * sprite anew, so its look is saved before and restored after. Clones take over the name and both
 * flags, so a deferred copy can still load its own picture.
 */
#include "toolkit/QelSprite.h"

#include "engine/2d/sprites/SpriteFrame.h"
#include "engine/2d/sprites/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/math/AffineTransform.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace {

constexpr const char* kLogTag = "QelSprite";

engine::Image::AlphaOnLoad alphaFor(bool premultiplied) {
    return premultiplied ? engine::Image::AlphaOnLoad::Premultiply
                         : engine::Image::AlphaOnLoad::Straight;
}

// What re-initialising an engine sprite resets.
struct SpriteLook {
    // Copies the values, so they survive the new initialisation of the sprite they came from.
    explicit SpriteLook(const engine::Sprite* sprite)
        : anchor(sprite->getAnchorPoint()),
          opacity(sprite->getOpacity()),
          color(sprite->getColor()),
          flippedX(sprite->isFlippedX()),
          flippedY(sprite->isFlippedY()) {}

    void applyTo(engine::Sprite* sprite) const {
        sprite->setAnchorPoint(anchor);
        sprite->setOpacity(opacity);
        sprite->setColor(color);
        sprite->setFlippedX(flippedX);
        sprite->setFlippedY(flippedY);
    }

    engine::Vec2 anchor;
    uint8_t opacity;
    engine::Color3B color;
    bool flippedX;
    bool flippedY;
};

}  // namespace

// File pictures needed at once come through here. The callers treat null as a picture that could
// not be loaded.
engine::Texture2D* QelSprite::loadPicture(const std::string& file, bool premultiplied) {
    return engine::TextureCache::getInstance()->addImage(file, alphaFor(premultiplied));
}

// --- creation -------------------------------------------------------------------------------

QelSprite* QelSprite::create() {
    return engine::initAndAutorelease(new QelSprite());
}

QelSprite* QelSprite::create(const char* file, bool premultiplied) {
    return engine::initAndAutorelease(new QelSprite(), [&](QelSprite* sprite) {
        return sprite->initWithFile(file, premultiplied);
    });
}

QelSprite* QelSprite::spriteWithFile(const char* file) {
    return create(file, true);
}

// Only the name is recorded and the placeholder shown; the named file is not read before
// loadSpriteTexture is called. A null name is stored as an empty one.
QelSprite* QelSprite::spriteWithoutLoad(const char* file) {
    QelSprite* sprite = create();
    if (sprite == nullptr) return nullptr;
    sprite->_spriteFileName = file != nullptr ? file : "";
    sprite->loadLazySpriteTexture();
    return sprite;
}

QelSprite* QelSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return engine::initAndAutorelease(new QelSprite(), &QelSprite::initWithSpriteFrame, frame);
}

QelSprite* QelSprite::createWithSpriteFrameName(const char* name) {
    // The initialiser takes a std::string, which must not be built from a null pointer.
    if (name == nullptr) {
        engine::logError(kLogTag, "createWithSpriteFrameName: no name");
        return nullptr;
    }
    return engine::initAndAutorelease(new QelSprite(), &QelSprite::initWithSpriteFrameName, name);
}

// Makes a sprite without a frame. The flag sends a later loadSpriteTexture to the frame cache
// instead of to a file.
QelSprite* QelSprite::createWithSpriteFrame() {
    QelSprite* sprite = create();
    if (sprite != nullptr) sprite->_frameBased = true;
    return sprite;
}

QelSprite* QelSprite::createWithTexture(engine::Texture2D* texture, const char* name) {
    return engine::initAndAutorelease(new QelSprite(), &QelSprite::initFromTexture, texture, name);
}

// The name is only a record here, since the texture is given; with null the present name stays.
bool QelSprite::initFromTexture(engine::Texture2D* texture, const char* name) {
    if (name != nullptr) _spriteFileName = name;
    return initWithTexture(texture);
}

bool QelSprite::initWithFile(const char* file, bool premultiplied) {
    return initFromFile(file, nullptr, premultiplied);
}

bool QelSprite::initWithFile(const char* file, const engine::Rect& rect, bool premultiplied) {
    return initFromFile(file, &rect, premultiplied);
}

// Both file initialisers meet here: a null rect takes the whole picture, otherwise only that part
// of it is shown.
bool QelSprite::initFromFile(const char* file, const engine::Rect* rect, bool premultiplied) {
    if (file == nullptr) {
        engine::logError(kLogTag, "initWithFile: no file name");
        return false;
    }
    _spriteFileName = file;
    _spriteLoaded = true;
    engine::Texture2D* texture = loadPicture(file, premultiplied);
    if (texture == nullptr) return false;
    return rect != nullptr ? initWithTexture(texture, *rect, false) : initWithTexture(texture);
}

bool QelSprite::initWithSpriteFrameName(const std::string& name) {
    _spriteFileName = name;
    return engine::Sprite::initWithSpriteFrameName(name);
}

// A sprite given its frame directly counts as loaded, so loadSpriteTexture leaves it alone until
// it is unloaded.
bool QelSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    _spriteLoaded = true;
    _frameBased = true;
    return engine::Sprite::initWithSpriteFrame(frame);
}

// --- deferred pictures ----------------------------------------------------------------------

void QelSprite::showTextureKeepingLook(engine::Texture2D* texture) {
    // Has to come before the initialisation, which would otherwise leave only reset values to
    // save.
    const SpriteLook look(this);
    if (texture != nullptr) {
        initWithTexture(texture);
    } else {
        // Without a texture the sprite becomes an empty one but keeps its look.
        init();
    }
    look.applyTo(this);
}

void QelSprite::showFrameKeepingLook(engine::SpriteFrame* frame) {
    const SpriteLook look(this);
    // Goes straight to the engine's version; the flags set by this class's own version are already
    // set when loadSpriteTexture gets here.
    engine::Sprite::initWithSpriteFrame(frame);
    look.applyTo(this);
}

void QelSprite::loadLazySpriteTexture() {
    engine::Texture2D* placeholder = loadPicture(kPlaceholderFile, true);
    if (placeholder == nullptr) {
        engine::logWarning(kLogTag, "no placeholder picture; '%s' shows nothing until loaded",
                           _spriteFileName.c_str());
    }
    showTextureKeepingLook(placeholder);
    // Cleared even if the placeholder is missing, so that the next loadSpriteTexture fetches the
    // real picture.
    _spriteLoaded = false;
}

void QelSprite::loadSpriteTexture(bool async) {
    if (_spriteLoaded) return;
    // Set when loading begins, not when it ends, so repeated calls while a background load is
    // running do not start another.
    _spriteLoaded = true;
    if (_frameBased) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(_spriteFileName);
        if (frame != nullptr) {
            showFrameKeepingLook(frame);
        } else {
            engine::logError(kLogTag, "no sprite frame '%s'", _spriteFileName.c_str());
        }
    } else if (async) {
        loadFileInBackground();
    } else {
        loadFileNow();
    }
}

// Shares the callback with background loads but passes false, because no reference was taken that
// would have to be released.
void QelSprite::loadFileNow() {
    engine::Texture2D* texture = loadPicture(_spriteFileName, _nextLoadPremultiplied);
    // A missing picture leaves what is shown; the texture cache has said why.
    if (texture != nullptr) asyncLoadCallback(texture, false);
}

void QelSprite::loadFileInBackground() {
    // The callbacks hold a bare pointer to this sprite, so it must stay alive until one of them
    // runs. Each of the two gives this reference back.
    retain();
    engine::TextureCache::getInstance()->addImageAsync(
        _spriteFileName, [this](engine::Texture2D* texture) { asyncLoadCallback(texture, true); },
        [this](const std::string&) { asyncLoadFailCallback(); });
}

void QelSprite::asyncLoadCallback(engine::Texture2D* texture, bool fromBackground) {
    // A sprite unloaded while its picture was on the way stays unloaded.
    const bool stillWanted = !fromBackground || _spriteLoaded;
    if (texture != nullptr && stillWanted) showTextureKeepingLook(texture);
    // Has to be the last step, since it may destroy the sprite.
    if (fromBackground) release();
}

// A failed load changes nothing on screen; only the reference taken by loadFileInBackground is
// given back.
void QelSprite::asyncLoadFailCallback() {
    release();
}

void QelSprite::loadSpriteTexture(const char* file, bool async, bool premultiplied) {
    _spriteFileName = file != nullptr ? file : "";
    // Clears the mark of the former picture, which would otherwise make the call below return at
    // once.
    _spriteLoaded = false;
    // Background loads always premultiply; straight alpha is for synchronous loads.
    _nextLoadPremultiplied = premultiplied || async;
    loadSpriteTexture(async);
    // The choice holds for this one load; later ones premultiply again. A synchronous load has
    // already read it by now.
    _nextLoadPremultiplied = true;
}

// Does nothing if the placeholder is already showing. During a background load it clears
// _spriteLoaded, and asyncLoadCallback then drops the picture that arrives.
void QelSprite::unloadSpriteTexture() {
    if (_spriteLoaded) loadLazySpriteTexture();
}

// --- hit area -------------------------------------------------------------------------------

engine::Size QelSprite::getContentScaleSize() {
    // Counts only the sprite's own scale, not that of its parents.
    return getContentSize() * getScale();
}

engine::Rect QelSprite::getContentRectInWorld() {
    // The transform to world space includes the parents, so their position and scale count here.
    return engine::AffineTransform::fromMat4(getNodeToWorldTransform())
        .apply(getContentRectInNode());
}

engine::Rect QelSprite::getContentRectInNode() {
    return {{0.0f, 0.0f}, getContentSize()};
}

// --- cloning --------------------------------------------------------------------------------

QelBase* QelSprite::clone(bool copyCallbacks, bool copyChildren) {
    QelSprite* copy = create();
    if (copy == nullptr) return nullptr;
    if (getTexture() != nullptr) {
        // The copy shares the texture and takes over the part shown, including whether that part
        // is stored rotated.
        copy->initWithTexture(getTexture(), getTextureRect(), isTextureRectRotated());
    }
    // Set after the initialisation above, so that the copy ends up with the original's state. The
    // copy of a sprite showing its placeholder is thus also unloaded and can load the picture by
    // itself.
    copy->_spriteFileName = _spriteFileName;
    copy->_frameBased = _frameBased;
    copy->_spriteLoaded = _spriteLoaded;
    copyProperties(this, copy, copyCallbacks);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setBlendFunc(getBlendFunc());
    copy->setFlippedX(isFlippedX());
    copy->setFlippedY(isFlippedY());
    // Protected nodes are kept apart from ordinary children and need a pass of their own.
    if (hasProtectedNode()) {
        cloneSubNodes(getProtectedNode(), copy->getProtectedNode(), copyCallbacks, copyChildren);
    }
    cloneSubNodes(this, copy, copyCallbacks, copyChildren);
    return copy;
}
