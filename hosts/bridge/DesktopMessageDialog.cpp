/*
 * Builds a message as a modal dialog on the running scene and sends the player's choice to the
 * reply. buttonTexts picks the labels, layoutFor derives the panel size from their number, and
 * present places the nodes and connects the touches. The grown-up check uses the same path with a
 * twelve-key pad, whose digits gather in a string shared by the key handlers. A reply runs at most
 * once, and not at all when the dialog cannot be shown or the pad is closed with "X".
 */
#include "hosts/bridge/DesktopMessageDialog.h"

#include <algorithm>
#include <memory>

#include "engine/2d/LayerColor.h"
#include "engine/2d/text/Label.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "framework/SornModalDialog.h"
#include "framework/SornToolbar.h"
#include "toolkit/QelLayer.h"

namespace {

// Above every scene's own dialogs.
constexpr int kDialogZOrder = 5000;
constexpr float kPanelWidth = 600.0f;
constexpr float kButtonWidth = 240.0f;
constexpr float kButtonHeight = 110.0f;
constexpr float kKeyWidth = 150.0f;
constexpr float kKeyHeight = 84.0f;
constexpr float kGap = 24.0f;
// Further digits are ignored once this many have been typed.
constexpr size_t kMaxDigits = 3;
const char* const kClearKey = "C";
const char* const kOkKey = "OK";
const engine::Color4B kPanelColour{255, 244, 224, 255};
const engine::Color4B kPanelEdge{232, 74, 138, 255};
const engine::Color4B kButtonColour{255, 111, 168, 255};
const engine::Color4B kCloseColour{165, 124, 240, 255};
const engine::Color4B kInk{91, 58, 85, 255};
const engine::Color4B kWhite{255, 255, 255, 255};

engine::Label* text(const std::string& content, float size, const engine::Color4B& colour,
                    float width) {
    engine::Label* label = engine::Label::createWithSystemFont(
        content, "", size, engine::Size(width, 0.0f), engine::TextHAlignment::CENTER,
        engine::TextVAlignment::CENTER);
    label->setTextColor(colour);
    return label;
}

// A touchable coloured block with a centred word; its own rectangle is its hit area.
QelLayer* block(const std::string& title, const engine::Size& size, const engine::Color4B& colour) {
    QelLayer* button = QelLayer::create();
    button->setContentSize(size);
    // Position then refers to the block's centre, which the placing arithmetic in present counts
    // on.
    button->setIgnoreAnchorPointForPosition(false);
    button->setAnchorPoint({0.5f, 0.5f});
    auto* face = engine::LayerColor::create(colour, size.width, size.height);
    button->addChild(face);
    engine::Label* label = text(title, 44.0f, kWhite, size.width);
    // Named so that the label can be found again inside its button.
    label->setName("title");
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label, 1);
    button->setClickAble(true);
    button->setTouchSwallowsTouches(true);
    return button;
}

struct Layout {
    float height;
    float buttonsTop;
    int columns;
};

// Needs at least one button, or the division has zero columns; buttonTexts never returns an empty
// list. Heights count from the panel's lower edge.
Layout layoutFor(size_t buttons, bool keypad, const engine::Size& button) {
    const int columns = keypad ? 3 : static_cast<int>(std::min<size_t>(buttons, 3));
    // Rounds up: twelve keys in three columns need (12 + 2) / 3 = 4 rows.
    const int rows = static_cast<int>((buttons + columns - 1) / columns);
    const float buttonsHeight = rows * button.height + (rows - 1) * kGap;
    const float extra = keypad ? 110.0f : 0.0f;  // the typed number above the keys
    // The last row ends 80 above the lower edge. Two ordinary buttons fill one row of 110, giving
    // a panel of 430 with the buttons' top at 190; the keypad's four rows take 408, giving 838 and
    // 488.
    return {320.0f + buttonsHeight + extra, 80.0f + buttonsHeight, columns};
}

// The name a key of the grown-up keypad goes by.
std::string keyName(const std::string& label) {
    if (label == kClearKey) return "keyClear";
    if (label == kOkKey) return "keyOk";
    return "key" + label;
}

}  // namespace

std::vector<std::string> DesktopMessageDialog::buttonTexts(const DesktopMessage& message) {
    if (message.kind == DesktopMessage::Kind::kGrownUpCheck) {
        // The order is the order on screen, three to a row, so the last row reads "C", "0", "OK".
        // Buttons set in the message are ignored for this kind.
        return {"1", "2", "3", "4", "5", "6", "7", "8", "9", kClearKey, "0", kOkKey};
    }
    if (!message.buttons.empty()) return message.buttons;
    if (message.kind == DesktopMessage::Kind::kYesNo) return {"Yes", "No"};
    // Reached by a notice and by a three-button message that named no buttons.
    return {"OK"};
}

SornModalDialog* DesktopMessageDialog::present(const DesktopMessage& message,
                                               DesktopMessageReply reply) {
    // With no director or no running scene there is nowhere to show the message, and the reply is
    // dropped without being called.
    if (!engine::Director::hasInstance()) return nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    const bool gate = message.kind == DesktopMessage::Kind::kGrownUpCheck;
    const std::vector<std::string> buttons = buttonTexts(message);
    const engine::Size buttonSize =
        gate ? engine::Size(kKeyWidth, kKeyHeight) : engine::Size(kButtonWidth, kButtonHeight);
    const Layout layout = layoutFor(buttons.size(), gate, buttonSize);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre = engine::Director::getInstance()->getVisibleOrigin() +
                                engine::Vec2(visible.width / 2, visible.height / 2);

    QelLayer* content = QelLayer::create();
    content->setContentSize({kPanelWidth, layout.height});
    content->setIgnoreAnchorPointForPosition(false);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(centre);
    // Sixteen larger than the panel and shifted by eight, this shows as an even border. The
    // negative orders keep the edge behind the panel and both behind the texts.
    auto* edge = engine::LayerColor::create(kPanelEdge, kPanelWidth + 16, layout.height + 16);
    edge->setPosition(-8, -8);
    content->addChild(edge, -2);
    content->addChild(engine::LayerColor::create(kPanelColour, kPanelWidth, layout.height), -1);

    engine::Label* heading = text(message.title, 40.0f, kInk, kPanelWidth - 120);
    heading->setPosition(kPanelWidth / 2, layout.height - 60);
    content->addChild(heading);
    engine::Label* body = text(message.text, 36.0f, kInk, kPanelWidth - 80);
    body->setName("question");
    // The keypad's question sits higher to leave room for the typed number: with the top at 488
    // the number is at 548 and the question at 678.
    body->setPosition(kPanelWidth / 2, layout.buttonsTop + (gate ? 190 : 80));
    content->addChild(body);
    // The number typed so far: a grown-up types the sum, a child tapping about rarely does.
    auto typed = std::make_shared<std::string>();
    engine::Label* shown = gate ? text("", 56.0f, kInk, kPanelWidth - 200) : nullptr;
    if (shown != nullptr) {
        shown->setName("typed");
        shown->setPosition(kPanelWidth / 2, layout.buttonsTop + 60);
        content->addChild(shown);
    }

    // All buttons share this one reply, so using it up through one button uses it up for the
    // others.
    auto shared = std::make_shared<DesktopMessageReply>(std::move(reply));
    // Created before the buttons because their handlers capture it to close it.
    SornModalDialog* dialog = SornModalDialog::create(content, true);
    const float rowWidth = layout.columns * buttonSize.width + (layout.columns - 1) * kGap;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int column = static_cast<int>(i) % layout.columns;
        const int row = static_cast<int>(i) / layout.columns;
        QelLayer* button = block(buttons[i], buttonSize, kButtonColour);
        button->setName(gate ? keyName(buttons[i]) : "answer" + std::to_string(i + 1));
        // Centres the row and counts downwards: two buttons are 504 wide, leaving 48 at each side,
        // so their centres lie at 168 and 432.
        button->setPosition(
            (kPanelWidth - rowWidth) / 2 + column * (buttonSize.width + kGap) +
                buttonSize.width / 2,
            layout.buttonsTop - buttonSize.height / 2 - row * (buttonSize.height + kGap));
        const std::string label = buttons[i];
        button->setOnClick(
            [dialog, shared, label, gate, typed, shown](engine::Node*, QelTouchEvent*) {
                // Digits and "C" change the typed number and keep the dialog open; "OK" falls
                // through to the answer.
                if (gate && label != kOkKey) {
                    if (label == kClearKey) {
                        typed->clear();
                    } else if (typed->size() < kMaxDigits) {
                        *typed += label;
                    }
                    shown->setString(*typed);
                    return;
                }
                // The dialog is told to close before the reply runs, so the reply may itself
                // present another message.
                dialog->close(-1);
                // The exchange empties the shared reply before calling it, so a second tap finds
                // nothing to call. The pad sends the number as typed, which is "" when "OK" is
                // pressed first.
                if (*shared) std::exchange(*shared, nullptr)(gate ? *typed : label);
            });
        // The back key answers like the last button ("No", "OK").
        if (!gate && i + 1 == buttons.size()) button->setTag(SornToolbar::kTagClose);
        content->addChild(button, 1);
    }
    if (gate) {
        QelLayer* close = block("X", {80.0f, 80.0f}, kCloseColour);
        close->setName("close");
        // On the keypad the close tag goes to this button rather than the last key, so the back
        // key leaves the check unanswered instead of submitting the number.
        close->setTag(SornToolbar::kTagClose);
        close->setPosition(kPanelWidth - 30, layout.height - 30);
        close->setOnClick([dialog](engine::Node*, QelTouchEvent*) { dialog->close(-1); });
        content->addChild(close, 2);
    }
    scene->addChild(dialog, kDialogZOrder);
    dialog->show(SornModalDialogAnimationPop);
    return dialog;
}

DesktopMessagePresenter DesktopMessageDialog::presenter() {
    // Captures nothing, so it can be copied freely and looks up the running scene anew for each
    // message.
    return [](const DesktopMessage& message, DesktopMessageReply reply) {
        present(message, std::move(reply));
    };
}
