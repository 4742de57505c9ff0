#pragma once

#include "toolkit/QelLayer.h"

class SornModalDialog;

// A developer aid: every named scene as a text item that goes there, and "Back".
class TestGameMenu : public QelLayer {
public:
    static constexpr float kColumnGap = 250.0f;
    static constexpr float kRowGap = 70.0f;

    static TestGameMenu* create();
    bool init() override;
    // Shows the menu in a modal dialog over the running scene.
    static SornModalDialog* show();

    void setDialog(SornModalDialog* dialog) { _dialog = dialog; }

protected:
    TestGameMenu() = default;

private:
    void addItem(const std::string& text, const engine::Vec2& position,
                 const std::function<void()>& action);

    SornModalDialog* _dialog = nullptr;
};
