/*
 * Checks a button through its visible effects: picture swap, click and idle animations, jump,
 * sound and title. A helper sets the animation types and the scale and then adds the button to the
 * scene; the tests go on with simulated touches and time steps. Running animations are told apart
 * by their action tags, and the expected scales are multiples of the saved scale. Class-wide
 * defaults and sound state outlive a single button, so they are reset after use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/2d/text/Label.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "platform/QelUtils.h"
#include "tests/support/WavFixture.h"
#include "tests/support/toolkit/TestPictures.h"
#include "tests/toolkit_nodes/NodeScene.h"
#include "toolkit/QelButton.h"

using engine::Vec2;
using ClickAni = QelButton::ClickAniType;
using NormalAni = QelButton::NormalAniType;

namespace {

const Vec2 kCentre{384.0f, 680.0f};
// The picture is 40 wide and reaches 20 to either side of the centre, so 150 is well clear of it
// even when it is squashed wider.
const Vec2 kOutside = kCentre + Vec2{150.0f, 0.0f};
constexpr const char* kNext = "button/next.png";

class QelButtonTest : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        TestPictures::install();
    }

    // The defaults are static and would otherwise carry over to buttons created in later tests.
    void TearDown() override {
        QelButton::setDefaultClickAniType(ClickAni::None);
        QelButton::setDefaultNormalAniType(NormalAni::None);
        QelButton::setDefaultClickSoundName("");
        NodeScene::TearDown();
    }

    // A button at the centre, scaled by `scale` before it enters.
    QelButton* addButton(ClickAni click, NormalAni normal = NormalAni::None, float scale = 1.0f) {
        QelButton* button = QelButton::create(kNext);
        // An ASSERT macro needs a function that returns void, so a failed create is reported with
        // EXPECT and passed on as null.
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return nullptr;
        // The types and the scale are set before addChild, because the idle animation and the
        // saved scale are expected to be in place once the button has entered.
        button->setClickAniType(click);
        button->setNormalAniType(normal);
        button->setScale(scale);
        button->setPosition(kCentre);
        scene->addChild(button);
        return button;
    }

    static bool runs(QelButton* button, int tag) { return button->getActionByTag(tag) != nullptr; }
};

}  // namespace

TEST_F(QelButtonTest, PressingShowsTheSelectedPictureUntilTheFingerLifts) {
    QelButton* button = addButton(ClickAni::None);
    log.listenForClicks(button);
    button->setSelectedSpriteSuffix("_s", nullptr, false);
    harness.touchDown(0, kCentre);
    // The suffix goes in front of the extension: button/next.png becomes button/next_s.png.
    EXPECT_EQ(button->getImageFileName(), "button/next_s.png");
    harness.touchUp(0, kCentre);
    EXPECT_EQ(button->getImageFileName(), kNext);
    EXPECT_EQ(log.count("click"), 1);
}

TEST_F(QelButtonTest, AButtonKeepsItsContentSizeAcrossPictures) {
    QelButton* button = addButton(ClickAni::None);
    EXPECT_TRUE(button->isKeepContentSize());
    button->loadSpriteTexture("a.png", false, true);
    // The width stays at the 40 of the first picture after another one is loaded.
    EXPECT_FLOAT_EQ(button->getContentSize().width, 40.0f);
    EXPECT_EQ(QelButton::create("button/missing.png"), nullptr);
}

TEST_F(QelButtonTest, TheSavedScaleIsRecordedWhenTheButtonHasEntered) {
    QelButton* button = addButton(ClickAni::Bounce, NormalAni::None, 2.0f);
    EXPECT_FLOAT_EQ(button->getSavedScale(), 2.0f);
    log.listenForClicks(button, false);
    pressAndLift(kCentre);
    harness.step(0.1);
    // At 0.1 s the bounce is near 1.2 times the saved scale, 2.0 * 1.2 = 2.4. It ends at the saved
    // 2.0 and not at 1.
    EXPECT_NEAR(button->getScale(), 2.4f, 0.05f);
    harness.step(0.6);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
}

TEST_F(QelButtonTest, ABounceButtonDropsClicksWhileItBounces) {
    QelButton* button = addButton(ClickAni::Bounce);
    log.listenForClicks(button, false);
    pressAndLift(kCentre);
    // The bounce still runs at 0.3 s, so the second tap is dropped and not queued. By 0.7 s it is
    // over, and the next tap brings the count to 2.
    harness.step(0.3);
    EXPECT_TRUE(runs(button, QelButton::kTagClickBounce));
    pressAndLift(kCentre);
    EXPECT_EQ(log.count("click"), 1);
    harness.step(0.4);
    pressAndLift(kCentre);
    EXPECT_EQ(log.count("click"), 2);
}

TEST_F(QelButtonTest, ASquashButtonNeverMovesAndSquashesWhileTheFingerIsOnIt) {
    QelButton* button = addButton(ClickAni::Squash, NormalAni::Breathe);
    // The move flag is on, so the position checks below show that the squash type holds the button
    // in place in spite of it.
    EXPECT_TRUE(button->isMoveAble());
    harness.touchDown(0, kCentre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(runs(button, QelButton::kTagSquash));
    EXPECT_FALSE(runs(button, QelButton::kTagIdle));
    harness.step(0.15);
    EXPECT_NEAR(button->getScaleX(), 1.1f, 1e-3f);
    EXPECT_NEAR(button->getScaleY(), 0.8f, 1e-3f);

    // Leaving the button swaps the squash for the spring-back, and returning swaps them again, all
    // within one touch.
    harness.touchMove(0, kOutside);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(runs(button, QelButton::kTagSpringBack));
    EXPECT_EQ(button->getPosition(), kCentre);

    harness.touchMove(0, kCentre + Vec2{5.0f, 0.0f});
    EXPECT_TRUE(button->isPressed());
    EXPECT_FALSE(runs(button, QelButton::kTagSpringBack));
    EXPECT_TRUE(runs(button, QelButton::kTagSquash));
    EXPECT_EQ(button->getPosition(), kCentre);

    harness.touchUp(0, kCentre);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(runs(button, QelButton::kTagSpringBack));
    EXPECT_FALSE(runs(button, QelButton::kTagIdle));
    // The spring-back takes 0.54 s; then the idle animation starts from the saved scale.
    harness.step(0.55);
    EXPECT_NEAR(button->getScaleY(), 1.0f, 0.01f);
    EXPECT_TRUE(runs(button, QelButton::kTagIdle)) << "the idle animation comes back";
}

TEST_F(QelButtonTest, ASquashButtonWhoseTouchIsRefusedDoesNotStaySquashed) {
    QelButton* button = addButton(ClickAni::Squash);
    log.listenForClicks(button, false, false);
    harness.touchDown(0, kCentre);
    harness.touchUp(0, kCentre);
    EXPECT_FALSE(button->isPressed());
    // This outlasts the 0.54 s spring-back, so the scales below are the resting ones.
    harness.step(1.0);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);
}

// The time is in seconds after the button entered. The scales are absolute values for a button
// whose saved scale is 2.
struct IdleCase {
    const char* name;
    NormalAni type;
    double after;
    float scaleX;
    float scaleY;
};

class QelButtonIdle : public QelButtonTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(QelButtonIdle, TheIdleAnimationScalesAroundTheSavedScale) {
    QelButton* button = addButton(ClickAni::None, GetParam().type, 2.0f);
    // The waiting time of Pulse belongs to its action, so the tag is found from the start and not
    // just once the button grows.
    EXPECT_EQ(runs(button, QelButton::kTagIdle), GetParam().type != NormalAni::None);
    harness.step(GetParam().after);
    EXPECT_NEAR(button->getScaleX(), GetParam().scaleX, 0.01f);
    EXPECT_NEAR(button->getScaleY(), GetParam().scaleY, 0.01f);
}

// With a saved scale of 2, Pulse is still at 2 after 4.9 s and at 2 * 1.2 = 2.4 after 5.1 s.
// Breathe shrinks to 2 * 0.8 = 1.6 at 1 s and is back at 2 s. Wobble takes one axis at a time to 2
// * 0.95 = 1.9, X at 1 s and Y at 2 s.
INSTANTIATE_TEST_SUITE_P(
    Types, QelButtonIdle,
    ::testing::Values(IdleCase{"None", NormalAni::None, 3.0, 2.0f, 2.0f},
                      IdleCase{"PulseWaitsFiveSeconds", NormalAni::Pulse, 4.9, 2.0f, 2.0f},
                      IdleCase{"PulseThenGrows", NormalAni::Pulse, 5.1, 2.4f, 2.4f},
                      IdleCase{"Breathe", NormalAni::Breathe, 1.0, 1.6f, 1.6f},
                      IdleCase{"BreatheBack", NormalAni::Breathe, 2.0, 2.0f, 2.0f},
                      IdleCase{"Wobble", NormalAni::Wobble, 1.0, 1.9f, 2.0f},
                      IdleCase{"WobbleOtherWay", NormalAni::Wobble, 2.0, 2.0f, 1.9f}),
    CaseName());

TEST_F(QelButtonTest, TheJumpReplacesTheIdleAnimationAndBobs) {
    QelButton* button = addButton(ClickAni::None, NormalAni::Breathe);
    button->playJumpAni();
    EXPECT_FALSE(runs(button, QelButton::kTagIdle));
    EXPECT_TRUE(runs(button, QelButton::kTagJump));
    // The bob is 5 above the start at 0.3 s and 5 below it at 0.9 s.
    harness.step(0.3);
    EXPECT_NEAR(button->getPositionY(), kCentre.y + 5.0f, 0.01f);
    harness.step(0.6);
    EXPECT_NEAR(button->getPositionY(), kCentre.y - 5.0f, 0.01f);
}

TEST_F(QelButtonTest, NewButtonsTakeTheClassDefaults) {
    QelButton::setDefaultClickAniType(ClickAni::Bounce);
    QelButton::setDefaultNormalAniType(NormalAni::Wobble);
    QelButton::setDefaultClickSoundName("Common:button");
    QelButton* button = QelButton::create();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getClickAniType(), ClickAni::Bounce);
    EXPECT_EQ(button->getNormalAniType(), NormalAni::Wobble);
    EXPECT_EQ(button->getClickSoundName(), "Common:button");
}

TEST_F(QelButtonTest, AClickPlaysItsRegisteredSoundOnceAndReachesTheCallback) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vantelle-button-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sound");
    writeWav((dir / "sound" / "button.mp3").string(), 2.0);
    engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
    QelUtils::addEffect("sound/button.mp3");
    // The key is the file name without folder and extension. Index 0 also relies on no other
    // effect having been registered before.
    ASSERT_EQ(QelUtils::getEffectIndexByKey("button"), 0);

    struct Case {
        const char* sound;
        size_t playing;
    };
    for (const Case& c : {Case{"button", 1}, Case{"no-such-sound", 0}}) {
        SCOPED_TRACE(c.sound);
        // Sounds or log entries left from the previous case would falsify the counts below.
        engine::AudioEngine::stopAll();
        log.clear();
        QelButton* button = addButton(ClickAni::None);
        button->setClickSoundName(c.sound);
        log.listenForClicks(button, false);
        pressAndLift(kCentre);
        EXPECT_EQ(log.count("click"), 1);
        EXPECT_EQ(engine::AudioEngine::getPlayingAudioCount(), c.playing);
        button->removeFromParent();
    }
    // The audio engine is ended before the folder is deleted, so nothing still plays from a
    // removed file.
    QelUtils::resetSoundState();
    engine::AudioEngine::end();
    std::filesystem::remove_all(dir);
}

TEST_F(QelButtonTest, TheTitleSitsCentredAboveThePictureAndShowsOnlyWithText) {
    QelButton* button = addButton(ClickAni::None);
    // An empty title still creates the label but keeps it hidden.
    button->setTitle("");
    engine::Label* title = button->getTitleControl();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->getParent(), button->getProtectedNode());
    EXPECT_EQ(title->getLocalZOrder(), 1);
    // This is the middle of the 40 x 20 picture. With the anchor at the label's own centre, the
    // text stays centred whatever its length.
    EXPECT_EQ(title->getPosition(), Vec2(20.0f, 10.0f));
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));
    button->setTitle("Go");
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getString(), "Go");
    button->setTitleFontSize(40.0f);
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 40.0f);
    // The label must be reused here, or pointers such as title would no longer refer to the one on
    // display.
    button->setTitleSystemFont("Again", "sans", 10.0f, {255, 0, 0});
    EXPECT_EQ(button->getTitleControl(), title) << "an existing label is kept";
    EXPECT_EQ(title->getString(), "Again");
}
