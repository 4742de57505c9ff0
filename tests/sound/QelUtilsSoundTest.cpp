/*
 * Checks the sound helpers against the audio engine: how effects are registered and addressed,
 * which bulk calls spare the background track, and how volume fades run. Sounds are added by the
 * fixture and time advances only through frames(), so a volume can be checked in the middle of a
 * fade. Fades return a key that can break them, and muting has to win over a running fade.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "platform/QelUtils.h"
#include "tests/sound/SoundFixture.h"

using engine::AudioEngine;

namespace {

class QelUtilsSound : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        addSound("popup.mp3", 5.0);
        addSound("background1.mp3", 5.0);
        // Only the popup is registered as an effect, so it has index 0; the background track is
        // played by its path.
        QelUtils::addEffect("sound/popup.mp3");
    }
};

}  // namespace

TEST_F(QelUtilsSound, RegistryAddressesEffectsByTheirFileName) {
    // The key is the file name without folder and extension; a name that has neither is its own
    // key.
    EXPECT_EQ(QelUtils::getEffectKeyByFileName("sound/choose_001.mp3"), "choose_001");
    EXPECT_EQ(QelUtils::getEffectKeyByFileName("plain"), "plain");
    EXPECT_EQ(QelUtils::getEffectIndexByKey("popup"), 0);
    EXPECT_EQ(QelUtils::getEffectFileNameByKey("popup"), "sound/popup.mp3");
    QelUtils::addEffectOnce("sound/popup.mp3");
    QelUtils::addEffect("other", "sound/popup.mp3");
    // addEffectOnce added nothing, as popup was already known, so this entry gets index 1 and not
    // 2. Two keys may share one file.
    EXPECT_EQ(QelUtils::getEffectIndexByKey("other"), 1);
    EXPECT_EQ(QelUtils::playEffectByIndex(7), -1);
    EXPECT_EQ(QelUtils::playEffect("unknown"), -1);
    EXPECT_GE(QelUtils::playEffect("popup"), 0);
}

TEST_F(QelUtilsSound, AMissingFileIsNotRegisteredAndLogged) {
    QelUtils::addEffect("sound/missing.mp3");
    // Repeated on purpose: the missing file may be warned about only once.
    QelUtils::addEffect("sound/missing.mp3");
    EXPECT_EQ(QelUtils::getEffectIndexByKey("missing"), -1);
    bool logged = false;
    int warnings = 0;
    for (const std::string& line : log.lines()) {
        logged |= line ==
                  "QelUtils: addEffect: WARNING addEffect: Not found sound file: "
                  "sound/missing.mp3";
        warnings += line == "Audio: sound file not found: sound/missing.mp3";
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(warnings, 1) << "a warning without --debug-log, once per file";
}

TEST_F(QelUtilsSound, BulkOperationsSpareTheBackgroundTrack) {
    // Started at 0.5 so that the resume check below can tell the track's own volume from the
    // default of 1.
    int music = QelUtils::playBackgroundMusic("sound/background1.mp3", 0.5f);
    int a = QelUtils::playEffect("popup", true);
    int b = QelUtils::playEffect("popup", true);
    QelUtils::pauseAllEffect();
    EXPECT_TRUE(QelUtils::isEffectPaused(a));
    EXPECT_TRUE(QelUtils::isEffectPaused(b));
    EXPECT_FALSE(QelUtils::isEffectPaused(music));
    QelUtils::resumeAllEffect();
    EXPECT_FALSE(QelUtils::isEffectPaused(a));
    // Stops a and keeps b because b is listed; the music keeps playing although it is not.
    QelUtils::stopAllEffectExcept({b});
    EXPECT_FALSE(QelUtils::isEffectPlayingOrPaused(a));
    EXPECT_TRUE(QelUtils::isEffectPlayingOrPaused(b));
    EXPECT_TRUE(QelUtils::isEffectPlayingOrPaused(music));

    QelUtils::pauseGameSound();
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(b), 0.0f);
    QelUtils::resumeGameSound();
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(b), 1.0f);

    QelUtils::pauseSound3x();
    // Unlike pauseAllEffect above, this call also pauses the background track.
    EXPECT_TRUE(QelUtils::isEffectPaused(music));
    QelUtils::resumeSound();
    EXPECT_FALSE(QelUtils::isEffectPaused(music));
    QelUtils::stopAllEffect();
    EXPECT_TRUE(QelUtils::isEffectPlayingOrPaused(music));
    QelUtils::stopBackgroundMusic();
    EXPECT_EQ(QelUtils::getBackgroundMusicId(), -1);
}

TEST_F(QelUtilsSound, AFadeMovesTheVolumeLinearlyAndCanStopAtItsEnd) {
    int id = QelUtils::playEffect("popup", true);
    int doneCalls = 0;
    std::string key = QelUtils::stopEffectFadeOut(id, 1.0f, 0.0f, [&] { ++doneCalls; });
    EXPECT_EQ(key, "_effectTimer1");
    frames(31);  // the first step reads the start volume, the next 30 advance half a second
    EXPECT_NEAR(AudioEngine::getVolume(id), 0.5f, 0.02f);
    // 71 frames in all, past the 61 that the one second fade needs, so it has ended and stopped
    // the sound.
    frames(40);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FALSE(QelUtils::isEffectPlayingOrPaused(id));
    frames(30);
    EXPECT_EQ(doneCalls, 1) << "the fade unschedules itself";
}

TEST_F(QelUtilsSound, ABrokenFadeStaysWhereItWasAndAMusicFadeSetsTheTrackVolume) {
    int id = QelUtils::playEffect("popup", true);
    std::string key = QelUtils::setEffectVolumeFadeTo(id, 1.0f, 0.0f);
    EXPECT_EQ(key, "_effectTimer1");
    // The first frame reads the start volume and the other 15 advance a quarter of a second, so
    // the fade is broken near 0.75.
    frames(16);
    QelUtils::breakEffectVolumeFade(key);
    float heldAt = AudioEngine::getVolume(id);
    frames(60);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), heldAt);
    EXPECT_GT(heldAt, 0.6f);
    EXPECT_LT(heldAt, 0.9f);

    int music = QelUtils::playBackgroundMusic("sound/background1.mp3", 1.0f);
    // The last argument is a delay of half a second, or 30 frames: after 20 the volume is
    // unchanged, and after 80 both the delay and the fade are over.
    EXPECT_EQ(QelUtils::setEffectVolumeFadeTo(music, 0.5f, 0.25f, 0.5f), "_effectTimer2");
    frames(20);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 1.0f) << "still in its delay";
    frames(60);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.25f);
    EXPECT_FLOAT_EQ(QelUtils::getBackgroundMusicVolume(), 0.25f);
    // A fade to a volume leaves the sound playing, while stopEffectFadeOut ends it.
    EXPECT_TRUE(QelUtils::isEffectPlayingOrPaused(music));
}

TEST_F(QelUtilsSound, AFadeLeavesAMutedSoundSilent) {
    struct Case {
        const char* what;
        bool music;
    };
    const Case cases[] = {{"muted effect", false}, {"muted background track", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int id = c.music ? QelUtils::playBackgroundMusic("sound/background1.mp3", 0.2f)
                         : QelUtils::playEffect("popup", true);
        if (c.music)
            QelUtils::setIsBGMusicMute(true);
        else
            QelUtils::setIsEffectMute(true);
        ASSERT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f);
        // Runs for half a second towards 0.8, so the 10 frames below are inside the fade and the
        // 50 in all are past its end.
        QelUtils::setEffectVolumeFadeTo(id, 0.5f, 0.8f);
        frames(10);
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f) << "during the fade";
        frames(40);
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f) << "at its end";
        if (c.music) {
            // The fade moves the track's stored volume even though the sound itself stays at 0,
            // which is why un-muting brings back 0.8 and not the 0.2 it started with.
            EXPECT_FLOAT_EQ(QelUtils::getBackgroundMusicVolume(), 0.8f);
            QelUtils::setIsBGMusicMute(false);
            EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.8f) << "un-muting restores the fade";
        } else {
            // Lifts the mute again so that it does not reach into the next case.
            QelUtils::setIsEffectMute(false);
        }
    }
}
