/*
 * Holds plain pointers to the frame, photo, flash and buttons, which live as children of the
 * layer, and the callback that hears the buttons. A scene calls create, adds its buttons before
 * the layer first enters, so that their visibility is recorded, and then calls show or a snapShow.
 * hide ends a showing without removing the layer, so it can be shown again.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "toolkit/QelLayer.h"

class QelButton;

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// The photo presentation: a full-window layer with a frame, the captured photo, the scene's
// buttons below it, a white camera flash and a back key. The scene that made it hears every
// button; the close button (tag 3104) hides the layer first.
class SornSnapshotLayer : public QelLayer {
public:
    using ButtonCallback = std::function<void(engine::Node*, QelTouchEvent*)>;

    static constexpr const char* kFramePicture = "snapshotBg.png";
    static constexpr const char* kFlashPicture = "snapshotEffect.png";
    // Above the frame at 0, the photo at 1 and the buttons at 2, so the flash covers them.
    static constexpr int kFlashZOrder = 10010;
    static constexpr float kFlashFadeSeconds = 0.25f;
    static constexpr float kFlashPauseSeconds = 0.3f;

    static SornSnapshotLayer* create(ButtonCallback callback);
    bool init(ButtonCallback callback);

    // Returns null when the button cannot be created, and in that case nothing is added.
    QelButton* addButton(const std::string& file, int tag, float scale, float x, float y,
                         const char* selectedSuffix, const char* selectedReplacement, int priority);

    void show(engine::Texture2D* texture, bool flash);
    void snapShow(engine::Node* node, const engine::Rect& rect, bool flash, bool frameSize);
    void snapShow(engine::Node* node, bool flash, bool frameSize);
    void snapShow(const std::string& pictureFile, bool flash);
    void hide(bool notify);
    void playCameraEffect();
    void setControlVisibleEnabled(bool visible);
    // init sets both scales from the visible area, so call this after it; the value takes effect
    // at the next show.
    void setScaleToWidth(float scale) { _scaleToWidth = scale; }
    void setScaleToHeight(float scale) { _scaleToHeight = scale; }
    // Null until the first show with a texture. A later show replaces the sprite, so do not hold
    // on to the pointer.
    engine::Sprite* getSnapshotSprite() const { return _photoSprite; }
    engine::Sprite* getFrameSprite() const { return _frameSprite; }
    QelButton* getCloseButton() const { return _closeButton; }
    void setOnButtonClick(ButtonCallback callback) { _callback = std::move(callback); }

    void onEnter() override;

protected:
    SornSnapshotLayer() = default;

private:
    void onButton(engine::Node* node, QelTouchEvent* event);
    void layOut(const engine::Size& photoPixels);
    void layOutButtons(const engine::Rect& frame, const engine::Rect& photo, float frameScaleY);

    engine::Sprite* _frameSprite = nullptr;
    engine::Sprite* _photoSprite = nullptr;
    engine::Sprite* _flashSprite = nullptr;
    QelButton* _closeButton = nullptr;
    std::vector<QelButton*> _buttons;
    float _scaleToWidth = 1.0f;
    float _scaleToHeight = 1.0f;
    bool _firstEnter = true;
    ButtonCallback _callback;
};
