#pragma once

#include <string>

#include "engine/math/Color.h"
#include "toolkit/QelSpriteImageView.h"

namespace engine {
class Label;
}

// An image view with press animations, an idle animation, an optional click sound and an
// optional title. Every animation scales around the saved scale, which the button records
// each time its scene finishes its entrance transition.
class QelButton : public QelSpriteImageView {
public:
    enum class ClickAniType { None = 0, Bounce = 1, Squash = 2 };
    enum class NormalAniType { None = 0, Pulse = 1, Breathe = 2, Wobble = 3 };

    static constexpr int kTagClickBounce = 6387;
    static constexpr int kTagIdle = 6388;
    static constexpr int kTagJump = 6389;
    static constexpr int kTagSquash = 6390;
    static constexpr int kTagSpringBack = 6391;

    // Used by every button made afterwards.
    static ClickAniType s_defaultClickAniType;
    static NormalAniType s_defaultNormalAniType;
    static std::string s_defaultClickSoundName;
    static void setDefaultClickAniType(ClickAniType type) { s_defaultClickAniType = type; }
    static void setDefaultNormalAniType(NormalAniType type) { s_defaultNormalAniType = type; }
    static void setDefaultClickSoundName(const std::string& name) {
        s_defaultClickSoundName = name;
    }

    static QelButton* create();
    // Null when the picture cannot be loaded.
    static QelButton* create(const char* file);

    void doEventClick(engine::Node* node, QelTouchEvent* event) override;
    bool doEventTouchAble(engine::Node* node, QelTouchEvent* event) override;
    bool doEventWillMoveTo(engine::Node* node, QelTouchEvent* event) override;
    void doEventTouchEnded(engine::Node* node, QelTouchEvent* event) override;
    virtual ClickAniType getClickAniType() const { return _clickAniType; }
    virtual NormalAniType getNormalAniType() const { return _normalAniType; }
    virtual const std::string& getClickSoundName() const { return _clickSoundName; }
    virtual void setClickSoundName(const std::string& name) { _clickSoundName = name; }

    // A squash button is made move-able (it never moves) so it hears the finger slide.
    void setClickAniType(ClickAniType type);
    // Starts at once on a running button.
    void setNormalAniType(NormalAniType type);
    void playNormalAni();
    void playJumpAni();
    void playClickAniScale();
    bool isPressed() const { return _pressed; }

    // The default label is made hidden and shown only with a text.
    void setTitle(const std::string& text);
    void setTitle(const std::string& text, const std::string& fontFile, float size,
                  const engine::Color3B& color);
    void setTitleSystemFont(const std::string& text, const std::string& fontName, float size,
                            const engine::Color3B& color);
    void setTitleFont(const std::string& fontFile);
    void setTitleColor(const engine::Color3B& color);
    void setTitleFontSize(float size);
    engine::Label* getTitleControl() const { return _titleControl; }

    void onEnterTransitionDidFinish() override;

protected:
    QelButton();

private:
    void squash();
    void springBackFromSlide();
    void springBackFromRelease();
    void adoptTitle(engine::Label* label, const engine::Color3B& color);

    std::string _clickSoundName;
    engine::Label* _titleControl = nullptr;
    ClickAniType _clickAniType;
    NormalAniType _normalAniType;
    bool _pressed = false;
};
