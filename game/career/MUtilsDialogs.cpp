/*
 * Turns loaded documents into modal dialogs and replaces document sprites with progress bars. Both
 * dialog openers hand their button names to one shared routine, which centres the document, wires
 * the same callback to the buttons and puts the dialog above the parent. Null arguments or a
 * failed creation give null, so callers must check the result.
 */
#include "app/Common.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "framework/SornModalDialog.h"
#include "framework/SornToolbar.h"
#include "game/career/MUtils.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr int kDialogZOrder = 1001;
const engine::Vec2 kScreenCentre{384.0f, 681.0f};

struct BarDirection {
    engine::Vec2 midpoint;
    engine::Vec2 rate;
};

// The midpoint is the edge the bar grows from and the rate is the axis it changes along: "LR"
// fixes the left edge, x 0, and varies only the width. Unknown text falls through to the top edge.
BarDirection barDirection(const std::string& direction) {
    if (direction == "LR") return {{0.0f, 0.5f}, {1.0f, 0.0f}};
    if (direction == "RL") return {{1.0f, 0.5f}, {1.0f, 0.0f}};
    if (direction == "BT") return {{0.5f, 0.0f}, {0.0f, 1.0f}};
    return {{0.5f, 1.0f}, {0.0f, 1.0f}};
}

SornModalDialog* showDialog(engine::Node* parent, QelLayerJson* document,
                            const std::vector<std::string>& buttons,
                            QelBase::TouchCallback callback, float delay) {
    if (parent == nullptr || document == nullptr) return nullptr;
    Common::sound.play("Common:popup");
    // With the anchor honoured and set to the middle, the position places the document's centre
    // and not its corner.
    document->setIgnoreAnchorPointForPosition(false);
    document->setAnchorPoint({0.5f, 0.5f});
    document->setPosition(kScreenCentre);
    for (size_t i = 0; i < buttons.size(); ++i) {
        QelBase* button = document->setSubNodeOnClick(buttons[i], callback, 2, 0, true);
        // Only the first button gets the close tag, so a callback shared by two buttons can
        // recognise it. A name the document lacks is skipped.
        if (button != nullptr && i == 0) button->nodeInstance()->setTag(SornToolbar::kTagClose);
    }
    SornModalDialog* dialog = SornModalDialog::create(document, true);
    if (dialog == nullptr) return nullptr;
    parent->addChild(dialog, kDialogZOrder);
    // With a positive delay the dialog is returned before it has been shown; otherwise it is shown
    // before the return.
    if (delay > 0.0f) {
        dialog->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create([dialog] { dialog->show(SornModalDialogAnimationPop); })));
    } else {
        dialog->show(SornModalDialogAnimationPop);
    }
    return dialog;
}

}  // namespace

engine::ProgressTimer* MUtils::createProgressBar(QelLayerJson* document, const std::string& name,
                                                 const std::string& direction) {
    if (document == nullptr) return nullptr;
    // A missing node and a node that is not a sprite both end as null here.
    auto* sprite = dynamic_cast<engine::Sprite*>(document->getSubNode(name));
    if (sprite == nullptr) return nullptr;
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(engine::Sprite::createWithTexture(sprite->getTexture()));
    if (bar == nullptr) return nullptr;
    const BarDirection way = barDirection(direction);
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(way.midpoint);
    bar->setBarChangeRate(way.rate);
    // The anchor is copied while the sprite is still in the document, before the bar takes its
    // place. No percentage is set here; that is left to the caller.
    bar->setAnchorPoint(sprite->getAnchorPoint());
    document->replaceSubNode(name, bar, true);
    return bar;
}

SornModalDialog* MUtils::showDialogOneButton(engine::Node* parent, QelLayerJson* document,
                                             const std::string& button,
                                             QelBase::TouchCallback callback, float delay) {
    return showDialog(parent, document, {button}, std::move(callback), delay);
}

SornModalDialog* MUtils::showDialogTwoButton(engine::Node* parent, QelLayerJson* document,
                                             const std::string& button1, const std::string& button2,
                                             QelBase::TouchCallback callback, float delay) {
    return showDialog(parent, document, {button1, button2}, std::move(callback), delay);
}
