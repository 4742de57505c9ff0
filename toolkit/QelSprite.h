#pragma once

#include <string>

#include "engine/2d/sprites/Sprite.h"
#include "toolkit/QelToolkitNode.h"

// A picture that carries the interaction mixin. It knows its picture file apart from the
// texture it shows, so it can be made without loading ("lazy", showing the placeholder)
// and load or unload its picture on demand, at once or in the background. Press, selected
// and disabled pictures are swapped by file-name suffix.
class QelSprite : public QelToolkitNode<engine::Sprite> {
public:
    static constexpr const char* kPlaceholderFile = "base/none.png";

    static QelSprite* create();
    // Null when the picture cannot be loaded.
    static QelSprite* create(const char* file, bool premultiplied);
    static QelSprite* spriteWithFile(const char* file);
    // Shows the placeholder and remembers `file` (may be null) for a later load.
    static QelSprite* spriteWithoutLoad(const char* file);
    static QelSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static QelSprite* createWithSpriteFrameName(const char* name);
    // An empty sprite whose picture will be a sprite frame.
    static QelSprite* createWithSpriteFrame();
    // `name` (may be null) becomes the picture file name.
    static QelSprite* createWithTexture(engine::Texture2D* texture, const char* name);

    int getQelInstanceType() const override { return kInstanceSprite; }

    const std::string& getSpriteFileName() const { return _spriteFileName; }
    void setSpriteFileName(const std::string& file) { _spriteFileName = file; }
    bool isSpriteLoaded() const { return _spriteLoaded; }
    bool isFrameBased() const { return _frameBased; }

    virtual void asyncLoadCallback(engine::Texture2D* texture, bool fromBackground);
    virtual void asyncLoadFailCallback();
    // Shows the placeholder; the sprite counts as not loaded.
    virtual void loadLazySpriteTexture();
    using engine::Sprite::initWithFile;
    virtual bool initWithFile(const char* file, bool premultiplied);
    virtual bool initWithFile(const char* file, const engine::Rect& rect, bool premultiplied);
    bool initWithSpriteFrameName(const std::string& name) override;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

    // Nothing when loaded. The sprite counts as loaded as soon as a load is asked for; a
    // background load keeps the sprite alive until the texture arrives or fails.
    void loadSpriteTexture(bool async) override;
    virtual void loadSpriteTexture(const char* file, bool async, bool premultiplied);
    void unloadSpriteTexture() override;
    // Suffix "|" loads `replacement` as the whole file.
    void loadSpriteTextureAddSuffix(const char* suffix, const char* replacement,
                                    bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;

    engine::Size getContentScaleSize() override;
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;

    // Also shows or removes the disabled picture.
    void setEnabled(bool enabled, bool recursive) override;
    QelBase* clone(bool copyCallbacks, bool copyChildren) override;

protected:
    QelSprite() = default;
    void setSpriteLoaded(bool loaded) { _spriteLoaded = loaded; }
    // Whether the next synchronous load premultiplies alpha (loadSpriteTexture(file, ...)).
    bool nextLoadPremultiplied() const { return _nextLoadPremultiplied; }
    static engine::Texture2D* loadPicture(const std::string& file, bool premultiplied);

private:
    // Shows `texture` (or nothing) while keeping what a re-initialisation would reset.
    void showTextureKeepingLook(engine::Texture2D* texture);
    void showFrameKeepingLook(engine::SpriteFrame* frame);
    bool initFromTexture(engine::Texture2D* texture, const char* name);
    // The whole picture when `rect` is null.
    bool initFromFile(const char* file, const engine::Rect* rect, bool premultiplied);
    void loadFileNow();
    void loadFileInBackground();

    std::string _spriteFileName;
    bool _spriteLoaded = true;
    bool _frameBased = false;
    bool _nextLoadPremultiplied = true;
};
