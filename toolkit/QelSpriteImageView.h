#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "toolkit/QelSprite.h"

namespace engine {
class Scale9Sprite;
class SpriteFrame;
}  // namespace engine

// A picture drawn through a nine-slice sprite (in the protected node), so it can be
// stretched to any size. With keepContentSize on, a new picture keeps the size the view
// had instead of taking the picture's own.
class QelSpriteImageView : public QelSprite {
public:
    static QelSpriteImageView* create();
    // Null when the picture cannot be loaded.
    static QelSpriteImageView* create(const char* file, bool premultiplied);

    bool init() override;
    bool initWithFile(const char* file, bool premultiplied) override;
    bool initWithFile(const char* file, const engine::Rect& rect, bool premultiplied) override;
    using QelSprite::initWithFile;

    virtual void loadTextureAfter(const char* file);
    void loadSpriteTexture(bool async) override;
    using QelSprite::loadSpriteTexture;
    void loadLazySpriteTexture() override;
    void setContentSize(const engine::Size& size) override;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const engine::Rect& insets);
    const engine::Rect& getCapInsets() const { return _capInsets; }
    void keepContentSize(bool keep) { _keepContentSize = keep; }
    bool isKeepContentSize() const { return _keepContentSize; }
    const engine::Size& getKeptSize() const { return _keptSize; }
    const std::string& getImageFileName() const { return _imageFileName; }
    bool isTextureLoaded() const { return _textureLoaded; }
    engine::Scale9Sprite* getScale9Sprite() const { return _scale9Sprite; }

    // The nine-slice sprite draws the picture, so it takes the blend function too.
    void setBlendFunc(const engine::BlendFunc& blend) override;
    void setGrayEnabled(bool gray, bool recursive) override;
    QelBase* clone(bool copyCallbacks, bool copyChildren) override;

protected:
    QelSpriteImageView() = default;

private:
    // Replaces the nine-slice sprite by one showing `frame` (or nothing).
    void showFrame(engine::SpriteFrame* frame);
    bool showFile(const char* file, const engine::Rect* rect, bool premultiplied);
    void refreshScale9();
    bool keepsItsSize() const;

    engine::Scale9Sprite* _scale9Sprite = nullptr;
    bool _scale9Enabled = false;
    engine::Rect _capInsets;
    bool _keepContentSize = false;
    engine::Size _keptSize;
    bool _textureLoaded = false;
    std::string _imageFileName;
};
