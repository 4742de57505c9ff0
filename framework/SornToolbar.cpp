/*
 * Turns button clicks and the back and menu keys into calls on handlers. Clicks and the back key
 * meet in the virtual onMenuButtonClick, which switches the sound for the music button and then
 * tells the click handler; the back key can also run a handler of its own. The times of the last
 * accepted keys are static, so toolbars share them, and a press that several toolbars hear is
 * acted on by the first that accepts it.
 */
#include "framework/SornToolbar.h"

#include <limits>

#include "engine/base/Create.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerKeyboard.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"

namespace {

const char* const kDefaultMusicOn = "button/music_def_on.png";
const char* const kDefaultMusicOff = "button/music_def_off.png";

// A clock that went back (a restart, a test's fresh clock) counts as long ago.
bool longEnoughSince(int64_t& last) {
    const int64_t now = QelUtils::millisecond();
    // A press exactly kKeyRepeatMilliseconds after the last accepted one is still refused. A
    // refused press leaves last unchanged, so it does not lengthen the wait.
    if (now - last <= SornToolbar::kKeyRepeatMilliseconds && now >= last) return false;
    last = now;
    return true;
}

}  // namespace

bool SornToolbar::s_backKeyEnabled = true;
// Half the minimum, so that now - last cannot overflow as it would with the full one, while the
// first press still counts as long after the last.
int64_t SornToolbar::s_keyBackClickedTime = std::numeric_limits<int64_t>::min() / 2;
int64_t SornToolbar::s_keyMenuClickedTime = std::numeric_limits<int64_t>::min() / 2;

SornToolbar* SornToolbar::create(ClickHandler clickHandler) {
    return engine::initAndAutorelease(new SornToolbar(), std::move(clickHandler));
}

SornToolbar* SornToolbar::createBackKey(BackHandler backHandler) {
    SornToolbar* toolbar = create(nullptr);
    if (toolbar != nullptr) toolbar->setOnBackKey(std::move(backHandler));
    return toolbar;
}

bool SornToolbar::init(ClickHandler clickHandler) {
    if (!QelLayer::init()) return false;
    _clickHandler = std::move(clickHandler);
    // The node owns the listener: it leaves the dispatcher with the node.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        onKeyReleased(static_cast<int>(code));
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

QelButton* SornToolbar::addButton(const std::string& file, float x, float y, int tag, float scale,
                                  const char* selectedSuffixA, const char* selectedSuffixB,
                                  int zOrder, int touchPriority) {
    QelButton* button = QelButton::create(file.c_str());
    if (button == nullptr) return nullptr;
    button->setPosition(x, y);
    button->setScale(scale);
    button->setTag(tag);
    if (selectedSuffixA != nullptr) {
        button->setSelectedSpriteSuffix(selectedSuffixA, selectedSuffixB, false);
    }
    button->setTouchSwallowsTouches(true);
    button->setTouchPriority(touchPriority);
    button->setOnClick(
        [this](engine::Node* node, QelTouchEvent* event) { onMenuButtonClick(node, event); });
    addChild(button, zOrder);
    // Has to follow addChild, since musicButtonStatus finds the button among the children by its
    // tag.
    if (tag == kTagMusic) musicButtonStatus();
    return button;
}

QelButton* SornToolbar::getButtonByTag(int tag) {
    return dynamic_cast<QelButton*>(getChildByTag(tag));
}

void SornToolbar::setMusicButtonFile(const std::string& on, const std::string& off) {
    _musicOnFile = on;
    _musicOffFile = off;
    musicButtonStatus();
}

void SornToolbar::musicButtonStatus() {
    QelButton* button = getButtonByTag(kTagMusic);
    if (button == nullptr) return;
    // Choosing between a char pointer and a string makes a temporary string, and the const
    // reference keeps it alive to the end of the method.
    const std::string& on = _musicOnFile.empty() ? kDefaultMusicOn : _musicOnFile;
    const std::string& off = _musicOffFile.empty() ? kDefaultMusicOff : _musicOffFile;
    const std::string& wanted = QelUtils::getIsBGMusicMute() ? off : on;
    if (button->getSpriteFileName() != wanted)
        button->loadSpriteTexture(wanted.c_str(), false, true);
}

void SornToolbar::onMenuButtonClick(engine::Node* node, QelTouchEvent* event) {
    if (node != nullptr && node->getTag() == kTagMusic) {
        // The music decides the new state and the effects follow it: with music on and effects
        // muted, one click mutes both.
        const bool mute = !QelUtils::getIsBGMusicMute();
        QelUtils::setIsBGMusicMute(mute);
        QelUtils::setIsEffectMute(mute);
        musicButtonStatus();
    }
    if (_clickHandler) _clickHandler(node, event);
}

void SornToolbar::onEnter() {
    QelLayer::onEnter();
    // The mute setting may have changed while this toolbar was out of the scene.
    musicButtonStatus();
}

void SornToolbar::onKeyReleased(int keyCode) {
    if (!QelUtils::isVisibleInParent(this)) return;
    if (keyCode == static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK)) {
        onBackKey();
    } else if (keyCode == static_cast<int>(engine::EventKeyboard::KeyCode::KEY_MENU)) {
        onMenuKey();
    }
}

QelButton* SornToolbar::backKeyTarget() {
    // The first button present wins, even if it is hidden or disabled; onBackKey tests that
    // afterwards and does not go on to the next tag.
    for (int tag : {kTagClose, kTagHome, kTagSnapshotClose}) {
        if (QelButton* button = getButtonByTag(tag)) return button;
    }
    return nullptr;
}

void SornToolbar::onBackKey() {
    if (!s_backKeyEnabled) return;
    QelButton* target = backKeyTarget();
    // Must come before the time check: a toolbar with nothing to do would otherwise use up the
    // press and keep another toolbar from handling it.
    if (target == nullptr && !_backHandler) return;
    if (!longEnoughSince(s_keyBackClickedTime)) return;
    // The handlers may remove this toolbar.
    engine::RefPtr<SornToolbar> keepAlive(this);
    if (target != nullptr && target->isEnabled() &&
        (_invisibleBackKey || QelUtils::isVisibleInParent(target))) {
        onMenuButtonClick(target, nullptr);
    }
    // Runs in addition to the button's click, not in place of it.
    if (_backHandler) _backHandler();
}

void SornToolbar::onMenuKey() {
    if (!longEnoughSince(s_keyMenuClickedTime)) return;
    QelUtils::callaction_void(kMenuKeyAction, "");
}
