/*
 * Shows the player's charisma and level in a bar at the top of the scene and raises charisma
 * during free play. checkFirstOperation adds points up to a cap for the scene; if the total moved,
 * a heart flies to the bar, and only its landing refreshes the bar. _shownCharisma therefore holds
 * what the bar displays and may lag behind the total in MUtils. initCharisma must have built the
 * bar first, though points still count in a scene without one. Showing and hiding go through
 * charismaHolder, because the bar may sit inside a still picture.
 */
#include <cstdio>
#include <memory>

#include "app/Common.h"
#include "app/PBase.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/2d/text/Label.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "framework/SornModalDialog.h"
#include "game/career/MUtils.h"
#include "platform/QelUtils.h"
#include "toolkit/QelStillPicture.h"
#include "toolkit/documents/QelLayerJson.h"

namespace {

constexpr const char* kHeartPicture = "game/08_ui/10-vivazovor/game/love01.png";

// Operations that earn charisma, per scene visit, in free play.
int charismaCap(GameNumber number) {
    return number == GameTraining || number == GameMakeup ? 40 : 30;
}

// Training reaches its cap of 40 in four operations of 10, makeup in forty of 1, other scenes
// their 30 in thirty. Keep each cap a multiple of the gain: the cap is tested before adding, so
// another gain could overshoot it.
int charismaGain(GameNumber number) {
    return number == GameTraining ? 10 : 1;
}

// Null means the scene has no praise, and playChooseRandomSound then does nothing.
const char* praiseSound(GameNumber number) {
    switch (number) {
        case GameSpa:
            return "Spa:spa_014";
        case GameMakeup:
            return "MakeUp:006";
        case GameDressUp:
            return "DressUp:005";
        default:
            return nullptr;
    }
}

std::string levelText(int level) {
    char text[24];
    std::snprintf(text, sizeof text, "LV %d", level);
    return text;
}

// The one-button dialog that tells what charisma is; it closes on a click outside too.
void showCharismaTip() {
    // The click handler is created before the dialog exists, so it gets a shared holder that is
    // filled once showDialogOneButton returns.
    auto dialog = std::make_shared<SornModalDialog*>(nullptr);
    *dialog = MUtils::showDialogOneButton(
        engine::Director::getInstance()->getRunningScene(),
        QelLayerJson::create("game/json/10_ui002.json"), "close_2",
        [dialog](engine::Node*, QelTouchEvent*) {
            Common::sound.play("Common:close");
            if (*dialog != nullptr) (*dialog)->close(-1);
        },
        0);
    if (*dialog != nullptr) (*dialog)->setClickOutsideClose(true);
}

}  // namespace

void PBase::initCharisma() {
    QelLayerJson* bar = QelLayerJson::create("game/json/10_ui001.json");
    if (bar == nullptr) return;
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setAnchorPoint({0.5f, 1.0f});
    // With the anchor at its top centre, the bar hangs from the upper edge of the visible area.
    // The point is converted because the bar becomes a child of the interface layer.
    bar->setPosition(
        _interfaceLayer->convertToNodeSpace({_visibleRect.getMidX(), _visibleRect.getMaxY()}));
    bar->setName(kCharismaLayerName);
    _interfaceLayer->addChild(bar);

    bar->setSubNodeOnClick(
        "star_touch", [this](engine::Node*, QelTouchEvent*) { showRankDialog(0); }, 0, 0, true);
    const NPCInfo* heroine = MUtils::getNPCInfo(NPCZuli);
    // While g_isLevelUp is set the bar still shows the level before the rise: level 5 appears as
    // LV 4. Without heroine info it shows 1.
    _shownLevel = heroine != nullptr ? heroine->level - (g_isLevelUp ? 1 : 0) : 1;
    _levelLabel = bar->getSubLabel("start_lv");
    if (_levelLabel != nullptr) _levelLabel->setString(levelText(_shownLevel));
    bar->setSubNodeOnClick(
        "love_touch", [](engine::Node*, QelTouchEvent*) { showCharismaTip(); }, 0, 0, true);
    _shownCharisma = MUtils::getCharisma();
    _charismaBar = MUtils::createProgressBar(bar, "love_bar", "LR");
    // Charisma is used directly as the percentage, so 35 points fill 35 percent of the bar.
    if (_charismaBar != nullptr) _charismaBar->setPercentage(static_cast<float>(_shownCharisma));
}

void PBase::drawCharismaFromStillPicture() {
    // A second call must not wrap the bar again.
    if (_interfaceLayer->getChildByName(kCharismaStillName) != nullptr) return;
    engine::Node* bar = _interfaceLayer->getChildByName(kCharismaLayerName);
    if (bar == nullptr) return;
    if (QelStillPicture* still = QelStillPicture::wrap(bar)) still->setName(kCharismaStillName);
}

// The still picture holding the bar, or the bar itself when it has none.
engine::Node* PBase::charismaHolder() const {
    // The still picture is looked up first, so that hiding or showing affects the picture that is
    // drawn and not just the bar inside it.
    if (engine::Node* still = _interfaceLayer->getChildByName(kCharismaStillName)) return still;
    return _interfaceLayer->getChildByName(kCharismaLayerName);
}

void PBase::showCharisma() {
    if (engine::Node* bar = charismaHolder()) bar->setVisible(true);
}

void PBase::hideCharisma() {
    if (engine::Node* bar = charismaHolder()) bar->setVisible(false);
}

void PBase::checkFirstOperation() {
    if (!isFreePlay()) return;
    const GameNumber number = getGameNumber();
    // The count starts at 0 in init, so each new scene can earn up to its cap again.
    if (_operationCharisma >= charismaCap(number)) return;
    const int gain = charismaGain(number);
    _operationCharisma += gain;
    MUtils::increaseCharisma(gain);
    // Comparing totals, not the gain, means no heart flies when the total equals what the bar
    // shows. Operations made before a heart lands each send another one.
    if (_charismaBar != nullptr && MUtils::getCharisma() != _shownCharisma) addCharismaHeart();
}

void PBase::addCharismaHeart() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Sprite* heart = engine::Sprite::create(kHeartPicture);
    // Without a heart to fly, the bar is still brought up to date at once.
    if (scene == nullptr || heart == nullptr) {
        refreshCharismaBar(0.5f);
        return;
    }
    const GameNumber number = getGameNumber();
    const bool low = number == GameSpa || number == GameMakeup;
    heart->setPosition(low ? engine::Vec2(_winSize.width / 2, _visibleOrigin.y + 160)
                           : engine::Vec2(_winSize.width / 2, _winSize.height / 2));
    heart->setVisible(false);
    scene->addChild(heart, kInterfaceZOrder);
    // The bar and the heart have different parents, so the target goes through world coordinates;
    // it ends 100 units left of the bar's position.
    const engine::Vec2 bar =
        _charismaBar->getParent()->convertToWorldSpace(_charismaBar->getPosition());
    const engine::Vec2 target = scene->convertToNodeSpace(bar - engine::Vec2(100, 0));
    // The heart appears after 0.5 seconds, leaves at 1.0 and lands at 1.2, when the bar starts to
    // fill. It then fades and removes itself at 2.7.
    heart->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::Show::create(), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([] { Common::sound.play("Vivazovor:love"); }),
        engine::MoveTo::create(0.2f, target), engine::CallFunc::create([this, heart] {
            QelUtils::playParticle("particles/task_love001.plist", heart, 1, true, true, {}, 1, 0);
            Common::sound.play("Vivazovor:048");
            refreshCharismaBar(0.5f);
        }),
        engine::FadeOut::create(0.5f), engine::DelayTime::create(1.0f),
        engine::RemoveSelf::create()));
}

void PBase::refreshCharismaBar(float seconds) {
    if (_charismaBar == nullptr) return;
    // Reads the current total, so one refresh catches up on several gains.
    _shownCharisma = MUtils::getCharisma();
    _charismaBar->runAction(
        engine::ProgressTo::create(seconds, static_cast<float>(_shownCharisma)));
    if (_shownCharisma >= MUtils::kCharismaMax) {
        QelUtils::playParticle("particles/map_002.plist", _charismaBar, 10, true, true, {}, 1, 0);
    }
}

void PBase::playChooseRandomSound() {
    if (!isFreePlay()) return;
    const char* praise = praiseSound(getGameNumber());
    if (praise == nullptr) return;
    // Three calls pass silently and the fourth praises. The counter restarts even if that sound is
    // already playing, so the next chance is four calls later.
    if (++_chooseCounter < 4) return;
    _chooseCounter = 0;
    if (!Common::sound.isPlaying(praise)) Common::sound.play(praise);
}
