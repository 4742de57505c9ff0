/*
 * Folds a row and a column of buttons in and out from behind a main button. Each direction has a
 * list of tags whose order gives the slots, and a second list of those that stay visible when
 * folded. Clicks, touches, setters and entering the scene come down to openMenu and closeMenu,
 * which check for the main button and then place the others one slot apart, away from the nearer
 * window edge. Reports to the click handler go through the base class, in the main button's name.
 */
#include "framework/SornPopupMenu.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBack.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "toolkit/QelButton.h"

namespace {

void eraseTag(std::vector<int>& tags, int tag) {
    tags.erase(std::remove(tags.begin(), tags.end(), tag), tags.end());
}

int indexOf(const std::vector<int>& tags, int tag) {
    const auto found = std::find(tags.begin(), tags.end(), tag);
    return found == tags.end() ? -1 : static_cast<int>(found - tags.begin());
}

// Starts from where the button is now, so a reversal halfway doesn't jump. A button must be shown
// before it moves out and hidden after it has moved in, hence the two sequences.
void slide(engine::Node* button, const engine::Vec2& target, bool hideAfter) {
    button->stopActionByTag(SornPopupMenu::kTagSlide);
    engine::Action* action;
    if (hideAfter) {
        action = engine::Sequence::create(
            engine::MoveTo::create(SornPopupMenu::kSlideSeconds, target), engine::Hide::create());
    } else {
        action = engine::Sequence::create(engine::Show::create(),
                                          engine::EaseBackOut::create(engine::MoveTo::create(
                                              SornPopupMenu::kSlideSeconds, target)));
    }
    // The tag sits on the whole sequence, so isSliding and the next slide can find it and leave
    // the button's other actions alone.
    action->setTag(SornPopupMenu::kTagSlide);
    button->runAction(action);
}

}  // namespace

SornPopupMenu* SornPopupMenu::create(ClickHandler clickHandler) {
    return engine::initAndAutorelease(new SornPopupMenu(), std::move(clickHandler));
}

bool SornPopupMenu::init(ClickHandler clickHandler) {
    if (!SornToolbar::init(std::move(clickHandler))) return false;
    setInvisibleBackKey(true);
    setClickAble(true);
    noClickMoveEffect();
    // The touch area covers the window, so swallowing would cut off what lies beneath the menu.
    setTouchSwallowsTouches(false);
    const engine::Director* director = engine::Director::getInstance();
    setCustomizeTouchRect(engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()),
                          false);
    // Any touch closes an auto-closing menu, and is never claimed, so it still reaches
    // what lies below.
    setOnTouchAble([this](engine::Node*, QelTouchEvent*) {
        // Notifies, because no button click carries the news to the handler here.
        if (_autoClose && _opened) closeMenu(true, false);
        return false;
    });
    return true;
}

QelButton* SornPopupMenu::setMainButton(const std::string& file, float x, float y, int tag,
                                        float scale, const char* selectedSuffixA,
                                        const char* selectedSuffixB, int zOrder,
                                        int touchPriority) {
    _mainButtonTag = tag;
    QelButton* button =
        addButton(file, x, y, tag, scale, selectedSuffixA, selectedSuffixB, zOrder, touchPriority);
    if (button != nullptr) {
        // Kept at its displayed size, since stepFor spaces the buttons by it: 100 by 80 at a scale
        // of 0.5 gives 50 by 40.
        const engine::Size size = button->getContentSize();
        _mainButtonSize = engine::Size(size.width * scale, size.height * scale);
    }
    return button;
}

QelButton* SornPopupMenu::addListButton(Direction direction, bool fixed, const std::string& file,
                                        int tag, float scale, const char* selectedSuffixA,
                                        const char* selectedSuffixB, int touchPriority) {
    // The zero coordinates are placeholders; openList and closeList work out the real place from
    // the tag's position in its list.
    QelButton* button =
        addButton(file, 0.0f, 0.0f, tag, scale, selectedSuffixA, selectedSuffixB, 0, touchPriority);
    if (button == nullptr) return nullptr;
    tagsOf(direction).push_back(tag);
    // A fixed button is in both lists: the full one gives its slot when open, the fixed one its
    // slot when closed.
    if (fixed) fixedTagsOf(direction).push_back(tag);
    return button;
}

QelButton* SornPopupMenu::addHorizontalButton(const std::string& file, int tag, float scale,
                                              const char* selectedSuffixA,
                                              const char* selectedSuffixB, int touchPriority) {
    return addListButton(Direction::Row, false, file, tag, scale, selectedSuffixA, selectedSuffixB,
                         touchPriority);
}

QelButton* SornPopupMenu::addVerticalButton(const std::string& file, int tag, float scale,
                                            const char* selectedSuffixA,
                                            const char* selectedSuffixB, int touchPriority) {
    return addListButton(Direction::Column, false, file, tag, scale, selectedSuffixA,
                         selectedSuffixB, touchPriority);
}

QelButton* SornPopupMenu::addFixedHorizontalButton(const std::string& file, int tag, float scale,
                                                   const char* selectedSuffixA,
                                                   const char* selectedSuffixB, int touchPriority) {
    return addListButton(Direction::Row, true, file, tag, scale, selectedSuffixA, selectedSuffixB,
                         touchPriority);
}

QelButton* SornPopupMenu::addFixedVerticalButton(const std::string& file, int tag, float scale,
                                                 const char* selectedSuffixA,
                                                 const char* selectedSuffixB, int touchPriority) {
    return addListButton(Direction::Column, true, file, tag, scale, selectedSuffixA,
                         selectedSuffixB, touchPriority);
}

// A click without an event, made by code, folds or unfolds the menu even during a slide.
void SornPopupMenu::onMenuButtonClick(engine::Node* node, QelTouchEvent* event) {
    if (node != nullptr && node->getTag() == _mainButtonTag) {
        // A small child's double tap must not fold the menu straight back.
        if (event != nullptr && isSliding()) return;
        // Silent, because the base call below passes the click on; notifying here would report it
        // twice.
        toggleMenu(false);
    }
    SornToolbar::onMenuButtonClick(node, event);
}

bool SornPopupMenu::isSliding() {
    for (auto* tags : {&_horizontalTags, &_verticalTags}) {
        for (int tag : *tags) {
            QelButton* button = getButtonByTag(tag);
            if (button != nullptr && button->getActionByTag(kTagSlide) != nullptr) return true;
        }
    }
    return false;
}

void SornPopupMenu::onEnter() {
    SornToolbar::onEnter();
    closeMenu(false, true);
}

// --- opening and closing --------------------------------------------------------------------

void SornPopupMenu::openMenu(bool notify) {
    // openList and stepFor use the main button without a check of their own, so nothing may open
    // without it.
    if (getButtonByTag(_mainButtonTag) == nullptr) return;
    if (!_opened) doOpenMenu();
    if (notify) notifyMain();
}

void SornPopupMenu::closeMenu(bool notify, bool instant) {
    if (getButtonByTag(_mainButtonTag) == nullptr) return;
    // An instant close runs on a closed menu too, which the setters and onEnter use to place the
    // buttons afresh.
    if (_opened || instant) doCloseMenu(!instant);
    if (notify) notifyMain();
}

void SornPopupMenu::toggleMenu(bool notify) {
    if (_opened) {
        closeMenu(notify, false);
    } else {
        openMenu(notify);
    }
}

void SornPopupMenu::notifyMain() {
    // Calls the base version by name; the override in this class would toggle the menu again.
    if (QelButton* main = getButtonByTag(_mainButtonTag))
        SornToolbar::onMenuButtonClick(main, nullptr);
}

void SornPopupMenu::doOpenMenu() {
    _opened = true;
    openList(Direction::Row);
    openList(Direction::Column);
    refreshMainItem();
}

void SornPopupMenu::doCloseMenu(bool animated) {
    _opened = false;
    closeList(Direction::Row, animated);
    closeList(Direction::Column, animated);
    refreshMainItem();
}

// The vector from one slot to the next, pointing to the roomier side. In a window 800 wide
// starting at 0, a main button 60 wide at x 700 with a space of 10 gives -(10 + 60) = -70, to the
// left.
engine::Vec2 SornPopupMenu::stepFor(Direction direction) const {
    const QelButton* main = const_cast<SornPopupMenu*>(this)->getButtonByTag(_mainButtonTag);
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 middle =
        director->getVisibleOrigin() +
        engine::Vec2(director->getVisibleSize().width, director->getVisibleSize().height) * 0.5f;
    // The window's middle is in world coordinates, while getPosition is relative to the parent.
    const engine::Vec2 world = main->getParent()->convertToWorldSpace(main->getPosition());
    if (direction == Direction::Row) {
        const float step = static_cast<float>(_buttonSpace) + _mainButtonSize.width;
        return {world.x > middle.x ? -step : step, 0.0f};
    }
    const float step = static_cast<float>(_buttonSpace) + _mainButtonSize.height;
    return {0.0f, world.y > middle.y ? -step : step};
}

void SornPopupMenu::openList(Direction direction) {
    const QelButton* main = getButtonByTag(_mainButtonTag);
    const engine::Vec2 step = stepFor(direction);
    engine::Vec2 target = main->getPosition();
    for (int tag : tagsOf(direction)) {
        QelButton* button = getButtonByTag(tag);
        // A tag without a button takes up no slot, so the row has no gap.
        if (button == nullptr) continue;
        target += step;
        slide(button, target, false);
    }
}

void SornPopupMenu::closeList(Direction direction, bool animated) {
    const QelButton* main = getButtonByTag(_mainButtonTag);
    const engine::Vec2 home = main->getPosition();
    const engine::Vec2 step = stepFor(direction);
    const std::vector<int>& tags = tagsOf(direction);
    const std::vector<int>& fixed = fixedTagsOf(direction);
    for (size_t i = 0; i < tags.size(); ++i) {
        QelButton* button = getButtonByTag(tags[i]);
        if (button == nullptr) continue;
        const int fixedIndex = indexOf(fixed, tags[i]);
        const bool isFixed = fixedIndex >= 0;
        // Fixed buttons close ranks: if the third of three is the only fixed one, it moves from
        // slot 3 when open to slot 1 when closed, while the others go behind the main button.
        const engine::Vec2 target =
            isFixed ? home + step * static_cast<float>(fixedIndex + 1) : home;
        if (animated) {
            slide(button, target, !isFixed);
        } else {
            button->stopActionByTag(kTagSlide);
            button->setPosition(target);
            button->setVisible(isFixed);
            // Stacks the buttons below the main one, the first on top: with the main button at 5
            // they get 4, 3, 2.
            button->setLocalZOrder(main->getLocalZOrder() - 1 - static_cast<int>(i));
        }
    }
}

// The suffix in the picture's name shows the open state, so a change of _opened has to be followed
// by this call.
void SornPopupMenu::refreshMainItem() {
    QelButton* main = getButtonByTag(_mainButtonTag);
    if (main == nullptr) return;
    if (_opened) {
        main->loadSpriteTextureAddSuffix("_", kOpenedSuffix, false);
    } else {
        main->loadSpriteTextureRemoveSuffix("_", false);
    }
}

// --- lists ----------------------------------------------------------------------------------

std::vector<int>& SornPopupMenu::tagsOf(Direction direction) {
    return direction == Direction::Row ? _horizontalTags : _verticalTags;
}

std::vector<int>& SornPopupMenu::fixedTagsOf(Direction direction) {
    return direction == Direction::Row ? _fixedHorizontalTags : _fixedVerticalTags;
}

// The tag is kept even if no such button exists yet; closeMenu then does nothing, and the layout
// comes with a later instant close, as on entering the scene.
void SornPopupMenu::setMainButtonTag(int tag) {
    _mainButtonTag = tag;
    closeMenu(false, true);
}

void SornPopupMenu::setHorizontalButtonTags(const std::vector<int>& tags) {
    _horizontalTags = tags;
    closeMenu(false, true);
}

void SornPopupMenu::setVerticalButtonTags(const std::vector<int>& tags) {
    _verticalTags = tags;
    closeMenu(false, true);
}

// The tags go first, so the closing slide no longer moves the removed button and the rest are
// placed as if it were gone.
void SornPopupMenu::removeItem(int tag) {
    for (auto* list :
         {&_horizontalTags, &_verticalTags, &_fixedHorizontalTags, &_fixedVerticalTags}) {
        eraseTag(*list, tag);
    }
    engine::Node* button = getChildByTag(tag);
    if (button == nullptr) return;
    if (_opened) {
        closeMenu(true, false);
        // The button runs this action itself, so the plain pointer in the callback is valid when
        // it is called.
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(kRemoveDelay),
            engine::CallFunc::create([button] { button->removeFromParent(); })));
    } else {
        button->removeFromParent();
    }
}
