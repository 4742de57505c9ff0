/*
 * Holds the dialog's state and the steps that subclasses may replace. Showing and closing are
 * split into virtual steps for mask, animation, callbacks and hiding, so one can change without
 * rewriting the order between them. The stored scale and opacity let each animated show end in the
 * same look.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Vec2.h"
#include "toolkit/QelLayer.h"

class SornToolbar;

namespace engine {
class LayerColor;
}

// Travels through show and close as an int, where close gives -1 a meaning of its own, so no type
// may take that value.
enum SornModalDialogAnimationType {
    SornModalDialogAnimationNone = 0,
    SornModalDialogAnimationPop = 1,
    SornModalDialogAnimationBackOut = 2,
};

// Shows any interactive node as a modal dialog: a dark mask over the whole window, the content
// popping in, touches outside it caught (and closing it where asked), the back key pressing
// its close button. Callers add the dialog to a scene, then `show` it.
class SornModalDialog : public QelLayer {
public:
    using DialogCallback = std::function<void(SornModalDialog*)>;
    using OutsideCallback = std::function<void(engine::Node*, QelTouchEvent*)>;

    static constexpr uint8_t kDefaultMaskOpacity = 150;
    static constexpr float kDefaultMaskDuration = 0.5f;
    static constexpr int kContentZOrder = 100;
    static constexpr int kMaskZOrder = 1;
    // Both delays count in seconds from close. 0.6 outlasts the closing animations, which take 0.4
    // and 0.5 seconds; the remove delay must not be the smaller one, as their difference is
    // waited.
    static constexpr float kHideDelay = 0.6f;
    static constexpr float kRemoveDelay = 0.7f;

    static SornModalDialog* create(QelBase* content, bool removeOnClose);

    virtual void doEventClosed();
    virtual void invokeOrClose();
    virtual void doCloseHide();
    virtual void doShowAnimation(int type);
    virtual void doCloseAnimation(int type);
    virtual void onDialogShown();
    virtual void doShowMaskLayer();
    virtual void doHideMaskLayer();
    virtual bool init(QelBase* content, bool removeOnClose);
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    // Hands on to the int version, so a subclass changes both by overriding that one.
    virtual void show(SornModalDialogAnimationType type) { show(static_cast<int>(type)); }
    virtual void show(int type);
    // -1 closes with the type `show` used.
    virtual void close(int type);

    bool isShowing() const { return isVisible(); }
    // close leaves _shown set, so visibility has to be asked too; the next show clears it.
    bool isShown() const { return isVisible() && _shown; }
    engine::Node* getContentNode() const;
    engine::LayerColor* getMaskLayer() const { return _mask; }
    void setMaskOpacity(uint8_t opacity) { _maskOpacity = opacity; }
    void setMaskDuration(float seconds) { _maskDuration = seconds; }
    void setClickOutsideClose(bool enabled) { _clickOutsideClose = enabled; }
    void setOnClickOutside(OutsideCallback callback) { _onClickOutside = std::move(callback); }
    void setKeyEscapeClose(bool enabled);
    void setOnDialogShown(DialogCallback callback) { _onShown = std::move(callback); }
    void setOnDialogClose(DialogCallback callback) { _onClose = std::move(callback); }

    void doEventClick(engine::Node* node, QelTouchEvent* event) override;

protected:
    SornModalDialog() = default;

private:
    void coverWindowWithMask();
    engine::Node* closeButton() const;

    // Plain pointers without ownership: the child list keeps these nodes alive.
    QelBase* _content = nullptr;
    engine::LayerColor* _mask = nullptr;
    SornToolbar* _backKey = nullptr;
    uint8_t _maskOpacity = kDefaultMaskOpacity;
    float _maskDuration = kDefaultMaskDuration;
    bool _shown = false;
    bool _removeOnClose = false;
    bool _clickOutsideClose = false;
    bool _contentEnabled = true;
    int _animationType = SornModalDialogAnimationNone;
    // Resting values that the animation factors multiply: content at 0.8 pops up to 0.8 * 1.2 =
    // 0.96.
    float _contentScaleX = 1.0f;
    float _contentScaleY = 1.0f;
    engine::Vec2 _contentPosition;
    float _contentRotation = 0.0f;
    uint8_t _contentOpacity = 255;
    DialogCallback _onShown;
    DialogCallback _onClose;
    OutsideCallback _onClickOutside;
};
