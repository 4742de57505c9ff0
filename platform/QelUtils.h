#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The toolkit's static utility operations: sound-effect registry, background music, mute
// switches and volume fades; time, random numbers and delayed execution. Main thread only.
class QelUtils {
public:
    using FadeDone = std::function<void()>;

    // --- time, random numbers, delayed execution ----------------------------------------
    // Milliseconds of the engine clock (manual in tests).
    static int64_t millisecond();
    // Seeds the 48-bit generator from the current time in seconds.
    static void randomize();
    // lrand48() % n; 0 when n is 0.
    static long randomInt(long n);
    // Runs `function` once after `seconds` on the engine scheduler; cannot be cancelled.
    static void delayExecute(float seconds, const std::function<void(float)>& function);

    // --- effect registry -----------------------------------------------------------------
    // The text between the last "/" and the last ".".
    static std::string getEffectKeyByFileName(const std::string& path);
    static void addEffect(const std::string& key, const std::string& path);
    static void addEffect(const std::string& path);
    static void addEffectOnce(const std::string& path);
    static int getEffectIndexByKey(const std::string& key);
    static std::string getEffectFileNameByKey(const std::string& key);
    static int playEffect(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectForce(const std::string& key, bool loop = false, float volume = 1.0f);
    static int playEffectByIndex(int index, bool loop = false, float volume = 1.0f);
    static int playEffectForceByIndex(int index, bool loop = false, float volume = 1.0f);
    static void stopEffect(int id);
    static void pauseEffect(int id);
    static void resumeEffect(int id);
    // Every sound but the background track.
    static void stopAllEffect();
    static void pauseAllEffect();
    static void resumeAllEffect();
    static void stopAllEffectExcept(const std::vector<int>& ids);
    static void stopAllEffectExcept(std::initializer_list<int> ids);
    static bool isEffectPlaying(int id);
    static bool isEffectPaused(int id);
    static bool isEffectPlayingOrPaused(int id);
    static void releaseEffect(const std::string& path);
    static void releaseEffectByKey(const std::string& key);
    static void clearAllEffectExcept(const std::vector<std::string>& paths);
    static void clearAllEffectExcept(std::initializer_list<std::string> paths);
    static void clearEffect();
    static void clearAllEffect();

    // Fades a sound's volume to `target` over `seconds`, starting after `delay`; answers the
    // fade's schedule key.
    static std::string setEffectVolumeFadeTo(int id, float seconds, float target, float delay = 0,
                                             bool stopAtEnd = false, FadeDone done = {});
    static std::string stopEffectFadeOut(int id, float seconds, float delay = 0,
                                         FadeDone done = {});
    static void breakEffectVolumeFade(const std::string& scheduleKey);

    // --- background music and switches ---------------------------------------------------
    static int playBackgroundMusic(const std::string& path, float volume = 1.0f);
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static int getBackgroundMusicId();

    static bool getIsBGMusicMute();
    static void setIsBGMusicMute(bool mute);
    static bool getIsEffectMute();
    static void setIsEffectMute(bool mute);
    // Pause and resume everything (the application going to the background and back).
    static void pauseSound3x();
    static void resumeSound();
    // Silences every sound / gives them their volume back (asked by the host).
    static void pauseGameSound();
    static void resumeGameSound();

    // Forgets the registry, the track and the cached switches (tests).
    static void resetSoundState();

    // --- log -------------------------------------------------------------------------------
    // Debug line "QelUtils: <function>: <message>".
    static void log(const char* function, const std::string& message);
};
