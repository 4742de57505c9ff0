/*
 * Builds the home page from its layer document and fits it to the visible area, then adds the
 * light sweep, the play button and the toolbar. After the page has faded in, a voice plays and a
 * per-frame step waits for it to end before starting the entrance animation. That step lives in a
 * shared timer under kVoiceStepKey, so onExit has to take it out again. The play button leads on
 * to the next scene.
 */
#include "app/P001.h"

#include "app/Common.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/renderer/Texture2D.h"
#include "framework/SornToolbar.h"
#include "game/career/MUtils.h"
#include "platform/QelUtils.h"
#include "platform/QelUtilsTimer.h"
#include "toolkit/QelButton.h"
#include "toolkit/documents/QelActionTimeline.h"
#include "toolkit/documents/QelLayerJson.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

namespace {

constexpr const char* kFramePicture = "game/08_ui/01_welcome/frame.png";
constexpr float kVoiceWait = 2.0f;

bool isSmallScreen() {
    // A prefix test: "iPhone9,1" matches, "iPad7,3" does not.
    return QelUtils::getDeviceType().rfind("iPhone", 0) == 0;
}

}  // namespace

engine::Node* P001::createSceneNode(void* data) {
    return createWithData<P001>(data);
}

void P001::asyncLoadSceneResource() {
    // Preloads the same document that init builds the page from.
    QelLayerJsonPreload::getInstance()->asyncPreload(kDocument, nullptr, nullptr);
}

bool P001::init() {
    if (!PBase::init()) return false;
    initSceneJson(kDocument);
    initToolbar();
    return true;
}

void P001::initSceneJson(const char* file) {
    // A page keeps its first document; a second call changes nothing.
    if (_document != nullptr) return;
    _document = QelLayerJson::create(file);
    if (_document == nullptr) return;
    _document->setIgnoreAnchorPointForPosition(false);
    _document->setAnchorPoint({0.5f, 0.0f});
    _document->setPosition(_visibleRect.getMidX(), _visibleRect.getMinY());
    addChild(_document, 0);

    engine::Node* bg = _document->getSubNode("bg");
    if (bg != nullptr && bg->getContentSize().height > 0) {
        // Fits the background to the visible height: a picture 2048 high on a visible height of
        // 1024 is scaled by 0.5. The check above keeps a zero height out of the division.
        bg->setScale(_visibleSize.height / bg->getContentSize().height);
    }
    engine::Node* title = _document->getSubNode("title");
    if (title != nullptr && bg != nullptr) {
        // Read after the scaling above, so the title hangs 5 units below the top edge of the
        // background as it is shown.
        const engine::Rect box = bg->getBoundingBox();
        title->setAnchorPoint({0.5f, 1.0f});
        title->setPosition(box.getMidX(), box.getMaxY() - 5);
    }
    if (engine::Node* zuli = _document->getSubNode("zuli")) {
        // Moves up by 60 percent of the height beyond the layout's 1024: a visible height of 1363
        // gives 339 * 0.6 = 203.4. A lower screen moves it down.
        zuli->setPositionY(zuli->getPositionY() + (_visibleSize.height - kDesignHeight) * 0.6f);
    }
    // Needs the title in its final place, because the sweep copies its position and scale.
    addLightSweep();
    if (QelBase* play = _document->getSubBase("play")) {
        MUtils::runActionBreathing(play->nodeInstance(), 1.1f);
        play->setOnClick([this](engine::Node*, QelTouchEvent*) {
            Common::sound.play("Homepage:002");
            gotoNextScene();
        });
    }
}

// A light streak that crosses the title once every two seconds, seen only where the title
// itself is opaque.
void P001::addLightSweep() {
    auto* title = dynamic_cast<engine::Sprite*>(_document->getSubNode("title"));
    engine::Node* streak = _document->getSubNode("frame003");
    // The sweep is decoration: if a part is missing or the title is not a sprite, the page goes
    // without it.
    if (title == nullptr || streak == nullptr || title->getParent() == nullptr) return;
    engine::Sprite* stencil = engine::Sprite::createWithTexture(title->getTexture());
    stencil->getTexture()->setAntiAliasTexParameters();
    stencil->setScale(title->getScaleX(), title->getScaleY());
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setName("title_light");
    clip->setAlphaThreshold(0.5f);
    const engine::Size size = title->getContentSize();
    clip->setContentSize(size);
    // The title hangs from its top edge while the stencil is centred on the clip's origin, hence
    // the half height. A top at 1000 and a height of 200 put the clip at 900.
    clip->setPosition(title->getPositionX(), title->getPositionY() - size.height / 2);
    title->getParent()->addChild(clip, title->getLocalZOrder() + 1);

    // Holds the streak while it has no parent; removing it from the document could otherwise free
    // it before the clip takes it over.
    engine::RefPtr<engine::Node> keep(streak);
    _document->removeSubNode("frame003", false);
    // Starts 25 units beyond the left edge and ends 25 beyond the right one. For a title 400 wide
    // that is from -225 to 225, one second of travel and one of rest.
    const engine::Vec2 start(-size.width / 2 - 25, -50);
    streak->setPosition(start);
    clip->addChild(streak);
    streak->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(1.0f, {size.width + 50, 0}),
                                 engine::Place::create(start), engine::DelayTime::create(1.0f))));
}

void P001::initToolbar() {
    _toolbar = SornToolbar::create(
        [this](engine::Node* node, QelTouchEvent* event) { onToolbarClick(node, event); });
    const std::string channel = QelUtils::getDrixaChannel();
    const float left = _visibleRect.getMinX();
    const float right = _visibleRect.getMaxX();
    const float top = _visibleRect.getMaxY();
    const float bottom = _visibleRect.getMinY();
    // The distribution channel decides which buttons appear: one named channel gets neither the
    // parents nor the information button, another lacks only the information button.
    if (channel != "China_Telecom") {
        if (QelButton* parents = _toolbar->addButton("button/forParents.png", left + 10, top - 10,
                                                     kTagForParents, 1, nullptr, nullptr, 0, 0)) {
            parents->setAnchorPoint({0, 1});
        }
    }
    if (channel != "Huawei_InTouch" && channel != "China_Telecom") {
        if (QelButton* info = _toolbar->addButton("button/uiButton014.png", left + 20, bottom + 8,
                                                  kTagInformation, 1, nullptr, nullptr, 0, 0)) {
            info->setAnchorPoint({0, 0});
        }
    }
    // The button is anchored at its lower right corner, so these are the distances of that corner
    // from the screen edges.
    const engine::Vec2 musicAt = isSmallScreen() ? engine::Vec2(right - 160, bottom + 8)
                                                 : engine::Vec2(right - 115, bottom + 12);
    // Made from its own picture: a button made from the empty picture would keep its 4 x 4
    // size through every picture swap and never be seen.
    if (QelButton* music = _toolbar->addButton("button/uiButton015.png", musicAt.x, musicAt.y,
                                               SornToolbar::kTagMusic, 1, nullptr, nullptr, 0, 0)) {
        music->setAnchorPoint({1, 0});
    }
    _toolbar->setMusicButtonFile("button/uiButton015.png", "button/uiButton016.png");
    addChild(_toolbar, 10);
    if (engine::Sprite* frame = engine::Sprite::create(kFramePicture)) {
        frame->setName("frame");
        frame->setAnchorPoint({0.5f, 0.0f});
        frame->setPosition(_visibleRect.getMidX(), bottom - 1);
        // Layer 9 puts the frame above the document at 0 and below the toolbar at 10.
        addChild(frame, 9);
    }
}

void P001::onToolbarClick(engine::Node* node, QelTouchEvent*) {
    if (node == nullptr) return;
    // Only two tags are handled here; a tap on the music button passes through without effect.
    if (node->getTag() == kTagInformation) {
        showInfoDialog();
    } else if (node->getTag() == kTagForParents) {
        Common::sound.play("Common:button");
        // Behind the host's grown-up gate.
        QelUtils::openURL("https://vantelle.example/parents");
    }
}

void P001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play("HomePage:001");
    _voiceTimer = 0.0f;
    QelUtilsTimer::getInstance()->scheduleEveryFrame([this](float dt) { stepVoice(dt); }, 0.0f,
                                                     kVoiceStepKey);
}

void P001::onExit() {
    // The timer is shared and its callback holds this page, so it must be removed before the page
    // goes away.
    QelUtilsTimer::getInstance()->unschedule(kVoiceStepKey);
    PBase::onExit();
}

void P001::stepVoice(float dt) {
    _voiceTimer += dt;
    // Both conditions must be met: more than two seconds have passed and the voice has ended. If
    // the voice never plays, the entrance still starts after the two seconds.
    if (_voiceTimer <= kVoiceWait || Common::sound.isPlaying("HomePage:001")) return;
    // Removed before the animation starts, so the entrance runs once for each entry.
    QelUtilsTimer::getInstance()->unschedule(kVoiceStepKey);
    _entranceStarted = true;
    if (_document == nullptr) return;
    if (QelActionTimeline* timeline =
            _document->playAnimation("aniIn", false, false, nullptr, nullptr)) {
        // Shifts the animated positions by 40 percent of the extra height: 339 * 0.4 = 135.6 at a
        // visible height of 1363.
        timeline->setPositionFrameOffset({0, (_visibleSize.height - kDesignHeight) * 0.4f});
    }
}
