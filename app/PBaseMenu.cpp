/*
 * Builds the controls that float over a scene: a map and a next button, or a done button, in the
 * top right corner, and a fold-out menu in the top left. They hang on _interfaceLayer at
 * kButtonZOrder, with places worked out in world coordinates from the visible area and then
 * converted to that layer's space. Menu clicks come to onPopupMenuClick, which picks the action by
 * the node's tag. initDoneAndTips can hide the map button only if initMapOrNextButton has already
 * run.
 */
#include "app/Common.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "framework/SornPopupMenu.h"
#include "game/career/MUtils.h"
#include "platform/QelUtils.h"
#include "toolkit/QelButton.h"

namespace {

constexpr float kEdge = 10.0f;
constexpr int kButtonZOrder = 1000;
constexpr int64_t kCameraRepeatMillis = 2000;

void squashWithoutMove(QelButton* button) {
    if (button == nullptr) return;
    button->setClickAniType(QelButton::ClickAniType::Squash);
    button->noClickMoveEffect();
}

// Exact, case-sensitive match; on these two channels initPopupMenu leaves the rate button out.
bool isStoreChannelWithoutInformation() {
    const std::string channel = QelUtils::getDrixaChannel();
    return channel == "Huawei_InTouch" || channel == "China_Telecom";
}

}  // namespace

// Gives the centre of a node, not its corner, so the caller must anchor at 0.5. With the origin at
// 0, a visible width of 640 and a button 100 wide, x is 640 - 10 - 50 = 580 and the button's right
// edge ends at 630.
engine::Vec2 PBase::topRightSlot(const engine::Size& size) const {
    const engine::Vec2 world =
        _visibleOrigin + engine::Vec2(_visibleSize.width - kEdge - size.width / 2,
                                      _visibleSize.height - kEdge - size.height / 2);
    return _interfaceLayer->convertToNodeSpace(world);
}

void PBase::initMapOrNextButton() {
    _mapButton = QelButton::create("button/map.png");
    if (_mapButton != nullptr) {
        _mapButton->setName("map");
        _mapButton->setAnchorPoint({0.5f, 0.5f});
        _mapButton->setPosition(topRightSlot(_mapButton->getContentSize()));
        _mapButton->saveCurrentScale();
        _mapButton->setOnClick([](engine::Node*, QelTouchEvent*) {
            Common::sound.play("Common:button02");
            Loading::gotoScene(GameMap, nullptr);
        });
        _interfaceLayer->addChild(_mapButton, kButtonZOrder);
    }
    _nextButton = QelButton::create("button/next.png");
    if (_nextButton == nullptr) return;
    _nextButton->setName("next");
    _nextButton->setAnchorPoint({0.5f, 0.5f});
    engine::Vec2 position = topRightSlot(_nextButton->getContentSize());
    // The next button goes left of the map button with a gap of 5. With the map centre at 580 and
    // both buttons 100 wide, the map's left edge is 530 and the next button's centre 530 - 5 - 50
    // = 475. Without a map button it keeps the corner slot itself.
    if (_mapButton != nullptr) {
        const float mapLeft = _mapButton->getPositionX() - _mapButton->getContentSize().width / 2;
        position.x = mapLeft - 5 - _nextButton->getContentSize().width / 2;
        position.y = _mapButton->getPositionY();
    }
    _nextButton->setPosition(position);
    // Starts hidden with its jump animation already set going; nothing in this method shows it.
    _nextButton->setVisible(false);
    _nextButton->saveCurrentScale();
    _nextButton->playJumpAni();
    _nextButton->setOnClick([this](engine::Node*, QelTouchEvent*) {
        Common::sound.play("Common:button02");
        gotoNextScene();
    });
    _interfaceLayer->addChild(_nextButton, kButtonZOrder);
}

void PBase::initDoneAndTips() {
    // The done button takes the same corner slot, so the map button has to give way.
    if (_mapButton != nullptr) _mapButton->setVisible(false);
    QelButton* done = QelButton::create("button/done.png");
    if (done == nullptr) return;
    done->setName("done");
    done->setAnchorPoint({0.5f, 0.5f});
    done->setPosition(topRightSlot(done->getContentSize()));
    done->setNormalAniType(QelButton::NormalAniType::Breathe);
    done->setOnClick([](engine::Node*, QelTouchEvent*) {
        Common::sound.play("Common:button02");
        Loading::gotoScene(GameEvaluation, nullptr);
    });
    _interfaceLayer->addChild(done, kButtonZOrder);
}

void PBase::initPopupMenu() {
    // The menu is built once; a later call leaves the existing one as it is.
    if (_popupMenu != nullptr) return;
    _popupMenu = SornPopupMenu::create(
        [this](engine::Node* node, QelTouchEvent* event) { onPopupMenuClick(node, event); });
    _popupMenu->setAutoCloseMenu(true);
    _popupMenu->saveCurrentPosition();
    QelButton* main = _popupMenu->setMainButton("button/menu.png", 0, 0, SornToolbar::kTagPopupMain,
                                                1.0f, nullptr, nullptr, 10, 0);
    if (main != nullptr) {
        const engine::Size size = main->getContentSize();
        // The mirror image of topRightSlot: with the origin at 0 and a visible height of 960, a
        // 100 by 100 button is centred at (60, 900).
        main->setPosition(_interfaceLayer->convertToNodeSpace(
            {size.width / 2 + _visibleOrigin.x + kEdge,
             _visibleOrigin.y + _visibleSize.height - size.height / 2 - kEdge}));
        squashWithoutMove(main);
    }
    squashWithoutMove(_popupMenu->addHorizontalButton("button/home.png", SornToolbar::kTagHome,
                                                      1.0f, nullptr, nullptr, 0));
    QelButton* music = _popupMenu->addVerticalButton("button/music_on.png", SornToolbar::kTagMusic,
                                                     1.0f, nullptr, nullptr, 0);
    _popupMenu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    squashWithoutMove(music);
    // Only these two games offer a reset; elsewhere the menu has no kTagReset button.
    const GameNumber number = getGameNumber();
    if (number == GameMakeup || number == GameDressUp) {
        squashWithoutMove(_popupMenu->addVerticalButton("button/reset.png", kTagReset, 1.0f,
                                                        nullptr, nullptr, 0));
    }
    squashWithoutMove(
        _popupMenu->addVerticalButton("button/camera.png", kTagCamera, 1.0f, nullptr, nullptr, 0));
    if (!isStoreChannelWithoutInformation()) {
        squashWithoutMove(_popupMenu->addVerticalButton("button/rate.png", kTagInformation, 1.0f,
                                                        nullptr, nullptr, 0));
    }
    _interfaceLayer->addChild(_popupMenu, kButtonZOrder);
}

void PBase::onPopupMenuClick(engine::Node* node, QelTouchEvent*) {
    if (node == nullptr) return;
    switch (node->getTag()) {
        case SornToolbar::kTagPopupMain:
            Common::sound.play("Common:UI");
            break;
        case SornToolbar::kTagHome:
            Common::sound.play("Common:button");
            QelUtils::showMessageYesNo(
                "Are you sure you want to start over? All changes will be lost.",
                SornToolbar::kTagHome, [](int, const char* answer) {
                    // Nothing is lost until the player agrees. The data is cleared before the
                    // welcome scene is requested, so that scene starts from the cleared state.
                    if (!QelUtils::isYesAnswer(answer)) return;
                    MUtils::clearAllData();
                    Loading::gotoScene(GameWelcome, nullptr);
                });
            break;
        case kTagReset:
            Common::sound.play("Common:button");
            QelUtils::showMessageYesNo("Reset?", "Are you sure you want to reset?", kTagReset,
                                       [this](int, const char* answer) {
                                           if (QelUtils::isYesAnswer(answer)) resetGame();
                                       });
            break;
        case kTagCamera:
            // Besides this time limit, showSnapshot itself returns at once while a photo is in
            // progress or when there is no snapshot layer.
            if (QelUtils::canClick("camera", kCameraRepeatMillis)) showSnapshot();
            break;
        case kTagInformation:
            showInfoDialog();
            break;
        case SornToolbar::kTagClose:
            Common::sound.play("Common:button");
            Loading::gotoScene(GameStory, nullptr);
            break;
        // The music button's tag has no case of its own and ends here.
        default:
            break;
    }
}
