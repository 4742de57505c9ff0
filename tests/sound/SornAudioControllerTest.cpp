/*
 * Drives one sound controller against a virtual audio backend and a hand-stepped clock, so delays
 * and stops are measured in simulated frames rather than real time. The cases check the value that
 * play returns as well as what the audio engine, the play records and the shared effect helpers
 * report. An id of zero or more means a sound is running, while -1 covers a refusal, an unknown
 * key and a start that still waits for its delay. Mute switches and engine state outlive the
 * controller, so the base teardown has to run after it is released.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/SornAudioControllerT.h"
#include "config/SoundTemplate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "platform/QelUtils.h"
#include "tests/sound/SoundFixture.h"

using engine::AudioEngine;
using Controller = SornAudioControllerT<SoundTemplate>;

namespace {

class SoundController : public SoundFixture {
protected:
    // The base setup comes first because it creates the folder that addSound writes into.
    void SetUp() override {
        SoundFixture::SetUp();
        for (int n = 1; n <= 10; ++n) {
            // Numbers below ten get a second zero, so 1 gives choose_001.mp3 and 10 gives
            // choose_010.mp3.
            addSound("choose_0" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".mp3");
        }
        addSound("button.mp3");
        // One second is half the playing time the timed case asks for, so lasting until 2.0 s
        // needs the sound to repeat.
        addSound("sfx_shower.mp3", 1.0);
        addSound("background3.mp3", 3.0);
        addSound("background2.mp3", 3.0);
        controller = new Controller();
    }
    void TearDown() override {
        // Released while the engine and settings still stand, since the base teardown resets them.
        controller->release();
        SoundFixture::TearDown();
    }

    // Fills in only the key and the file, so a case sets just the field it is about and the rest
    // keep their defaults.
    static SoundTemplate record(const std::string& key, const std::string& file) {
        SoundTemplate r;
        r.Key = key;
        r.File = file;
        return r;
    }

    // Looks at every id in the engine, not at one key, so it is meaningful only while nothing else
    // plays.
    bool anySoundActive() const { return !AudioEngine::getAudioIds().empty(); }

    Controller* controller = nullptr;
};

}  // namespace

TEST_F(SoundController, SplitKeepsEmptyPieces) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    // A text with n separators gives n + 1 pieces: "a::b" has two and gives "a", "" and "b". The
    // empty text therefore gives one empty piece, not an empty list.
    const Case cases[] = {
        {"a:b", {"a", "b"}},      {"", {""}},        {":a", {"", "a"}},
        {"a::b", {"a", "", "b"}}, {"a:", {"a", ""}}, {"abc", {"abc"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        Controller::split(c.text, ":", out);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

TEST_F(SoundController, NoRepetitionRandomNeverRepeatsOverAThousandPlays) {
    const SoundTemplate* ten = ConfigDataTemplate<SoundTemplate>::Tem("Common:choose_01~10");
    std::string previous;
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string file = controller->getSoundFilePath("Common:choose_01~10", *ten);
        // Stops at the first repeat. The empty starting value of previous lets the first pick
        // through.
        ASSERT_NE(file, previous) << "play " << i;
        previous = file;
        seen.insert(file);
    }
    // Switching between two files would also avoid repeats, so all ten have to turn up as well.
    EXPECT_EQ(seen.size(), 10u);
    int id = controller->play("Common:choose_01~10");
    EXPECT_GE(id, 0);
    EXPECT_TRUE(controller->isPlaying("Common:choose_01~10"));
}

TEST_F(SoundController, OrderCyclesThroughTheFiles) {
    SoundTemplate ordered = record("Test:order", "sound/a.mp3:sound/b.mp3:sound/c.mp3");
    ordered.PlayMode = "Order";
    std::string sequence;
    // Seven picks over three files go round twice and begin a third time: abc, abc, a.
    for (int i = 0; i < 7; ++i) {
        sequence +=
            QelUtils::getEffectKeyByFileName(controller->getSoundFilePath("Test:order", ordered));
    }
    EXPECT_EQ(sequence, "abcabca");
}

TEST_F(SoundController, ADelayedSoundStartsBetweenOneAndAHalfAndOnePointSixSeconds) {
    const SoundTemplate* button = ConfigDataTemplate<SoundTemplate>::Tem("Common:button");
    // Here -1 means "no id yet": the record exists and waits for its delay, as the next check
    // shows.
    EXPECT_EQ(controller->play("Common:button", 0, 1.5f, false, button, 1.0f), -1);
    EXPECT_EQ(controller->playRecords().at("Common:button").state, ConParam::kWaitingForDelay);
    double startedAt = -1;
    // 200 frames are about 3.3 s. A sound that never starts leaves startedAt at -1, which fails
    // the lower bound instead of looping forever.
    for (int i = 0; i < 200 && startedAt < 0; ++i) {
        frame();
        if (anySoundActive()) startedAt = seconds();
    }
    EXPECT_GE(startedAt, 1.5);
    // The delay of 1.5 s is 90 frames, and the upper bound leaves about six more for the start.
    EXPECT_LE(startedAt, 1.6);
    EXPECT_EQ(controller->playRecords().at("Common:button").state, ConParam::kStarted);
}

TEST_F(SoundController, ATimedSoundStopsBetweenTwoAndTwoPointOneSeconds) {
    const SoundTemplate* shower = ConfigDataTemplate<SoundTemplate>::Tem("Spa:spa_003");
    int id = controller->play("Spa:spa_003", 2.0f, 0, true, shower, 1.0f);
    ASSERT_GE(id, 0);
    double stoppedAt = -1;
    // 300 frames are 5 s, so a sound that never stops ends the loop with stoppedAt at -1.
    for (int i = 0; i < 300 && stoppedAt < 0; ++i) {
        frame();
        if (!QelUtils::isEffectPlayingOrPaused(id)) stoppedAt = seconds();
    }
    EXPECT_GE(stoppedAt, 2.0);
    EXPECT_LE(stoppedAt, 2.1);
    // The loop asked by id; the controller must also have dropped the key from what it calls
    // playing.
    EXPECT_FALSE(controller->isPlaying("Spa:spa_003"));
}

TEST_F(SoundController, AnExclusiveKeyIsRefusedWhileItsRivalSounds) {
    int shower = controller->play("Spa:spa_003");
    ASSERT_GE(shower, 0);
    // A copy, so the exclusive list set below does not change the table's shared entry.
    SoundTemplate rival = *ConfigDataTemplate<SoundTemplate>::Tem("Common:button");
    // The sounding key stands second in the list, so a refusal shows that more than the first
    // entry is compared.
    rival.ExclusiveWith = "Common:close,Spa:spa_003";
    EXPECT_EQ(controller->play("Common:button", 0, 0, false, &rival, 1.0f), -1);
    controller->stop("Spa:spa_003");
    EXPECT_FALSE(controller->isPlaying("Spa:spa_003"));
    // Same key and same record as the refused call. Only the shower has stopped, so it alone
    // caused the refusal.
    EXPECT_GE(controller->play("Common:button", 0, 0, false, &rival, 1.0f), 0);
}

TEST_F(SoundController, UnknownKeysAndKeysWithoutAFilePlayNothing) {
    EXPECT_EQ(controller->play("Nope:001"), -1);
    EXPECT_FALSE(controller->isPlaying("Nope:001"));
    // An unknown key must leave no record that could later pass for a waiting or started sound.
    EXPECT_EQ(controller->playRecords().count("Nope:001"), 0u);
    EXPECT_EQ(controller->play("Vivazovor:049"), -1);
    EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(SoundController, EffectMuteSilencesEffectsButNotTheMusic) {
    // Written to storage rather than through the mute helper, so the stored value has to be picked
    // up by the play below.
    engine::UserDefault::getInstance()->setIntegerForKey("isEffectMute", 1);
    controller->playBackgroundMusic("BGM:spa", 0.6f);
    int effect = controller->play("Common:button");
    // A muted effect still gets an id and runs at volume 0, which lets the unmute raise the same
    // sound to 1.0.
    ASSERT_GE(effect, 0);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(QelUtils::getBackgroundMusicId()), 0.6f);

    QelUtils::setIsEffectMute(false);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 1.0f);
    QelUtils::setIsBGMusicMute(true);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(QelUtils::getBackgroundMusicId()), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 1.0f);

    // Both switches were stored durably.
    engine::UserDefault::destroyInstance();
    // The old settings object is gone, so these values have to come from the file.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("isBGMusicMute"), 1);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("isEffectMute"), 0);
}

TEST_F(SoundController, TheSameBackgroundTrackIsNotRestarted) {
    controller->playBackgroundMusic("BGM:spa");
    int first = QelUtils::getBackgroundMusicId();
    frames(30);
    controller->playBackgroundMusic("BGM:makeUp");  // the same file
    // Different keys with one file count as the same track. The unchanged id shows that it ran on,
    // whereas the other file below gets a new id.
    EXPECT_EQ(QelUtils::getBackgroundMusicId(), first);
    controller->playBackgroundMusic("BGM:map");
    EXPECT_NE(QelUtils::getBackgroundMusicId(), first);
    // The old track must be stopped, not just replaced as the current one, or both would sound
    // together.
    EXPECT_FALSE(QelUtils::isEffectPlayingOrPaused(first));
}

TEST_F(SoundController, ClearAllExceptNothingForgetsEveryKeyAndTheNextPlayPreloadsAgain) {
    controller->play("Common:button");
    controller->play("Spa:spa_003");
    controller->clearAllExcept(std::vector<std::string>{});
    EXPECT_FALSE(controller->isPlaying("Common:button"));
    EXPECT_FALSE(controller->isPlaying("Spa:spa_003"));
    EXPECT_TRUE(controller->playRecords().empty());
    EXPECT_TRUE(controller->preloadedFiles().empty());
    // -1 stands for an effect that is not registered. Index 0 is valid, hence the "at least 0"
    // check after the replay.
    EXPECT_EQ(QelUtils::getEffectIndexByKey("button"), -1);
    EXPECT_GE(controller->play("Common:button"), 0);
    // The map was empty before this play, so the entry can only come from loading the file again.
    EXPECT_EQ(controller->preloadedFiles().at("sound/button.mp3"), 1);
    EXPECT_GE(QelUtils::getEffectIndexByKey("button"), 0);
}

TEST_F(SoundController, ClearAllExceptKeepsTheListedKeys) {
    controller->play("Common:button");
    controller->play("Spa:spa_003");
    controller->clearAllExcept({"Spa:spa_003"});
    EXPECT_TRUE(controller->isPlaying("Spa:spa_003"));
    // Clearing has to reach both the play record and the registered effect of a key that is not
    // listed.
    EXPECT_EQ(controller->playRecords().count("Common:button"), 0u);
    EXPECT_GE(QelUtils::getEffectIndexByKey("sfx_shower"), 0);
    EXPECT_EQ(QelUtils::getEffectIndexByKey("button"), -1);
}
