/*
 * Plays effects and background music through AudioEngine and keeps what the engine is not asked to
 * remember: the effect registry, the current music and the two mute switches. All of it sits in
 * one SoundState reached through sound(). Effects are registered first and then played by key or
 * index, while music is a single looping track whose id is kept apart so that calls on effects can
 * leave it out. Fades run as per-frame timers in QelUtilsTimer and read the same state at each
 * step.
 */
#include <algorithm>
#include <memory>
#include <optional>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "platform/QelUtils.h"
#include "platform/QelUtilsTimer.h"

using engine::AudioEngine;
using engine::AudioState;

namespace {

constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";

struct SoundState {
    // Parallel to effectFiles: an index found by key is used in both, so entries must be added and
    // erased in pairs.
    std::vector<std::string> effectKeys;
    std::vector<std::string> effectFiles;
    int musicId = AudioEngine::INVALID_AUDIO_ID;
    std::string musicPath;
    // The wanted volume, kept up to date even while muted so that unmuting can restore it.
    float musicVolume = 1.0f;
    bool musicPlaying = false;
    // Empty until the first read, then a cached copy of the stored setting.
    std::optional<bool> musicMute;
    std::optional<bool> effectMute;
    // Makes each fade's timer key distinct.
    int fadeCounter = 0;
};

SoundState& sound() {
    static SoundState state;
    return state;
}

// The setting is stored as an integer, where 1 means on and a missing key counts as off.
bool readSwitch(std::optional<bool>& cached, const char* key) {
    if (!cached) cached = engine::UserDefault::getInstance()->getIntegerForKey(key, 0) == 1;
    return *cached;
}

// Stores a changed switch at once; answers whether it changed.
bool writeSwitch(std::optional<bool>& cached, const char* key, bool value) {
    if (readSwitch(cached, key) == value) return false;
    cached = value;
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(key, value ? 1 : 0);
    settings->flush();
    return true;
}

// The engine's ids include the music, which has its own volume and switch and so is taken out
// here.
std::vector<int> effectIds() {
    std::vector<int> ids = AudioEngine::getAudioIds();
    std::erase(ids, sound().musicId);
    return ids;
}

bool isListed(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

struct Fade {
    int id;
    float seconds;
    float target;
    bool stopAtEnd;
    QelUtils::FadeDone done;
    std::string key;
    bool started = false;
    float start = 0.0f;
    float elapsed = 0.0f;
};

// A fade moves the volume the sound would have; a muted sound stays silent meanwhile.
void setFadedVolume(int id, float volume) {
    bool muted = id == sound().musicId ? QelUtils::getIsBGMusicMute() : QelUtils::getIsEffectMute();
    AudioEngine::setVolume(id, muted ? 0.0f : volume);
}

void stepFade(Fade& fade, float dt) {
    // The first call only records the start volume and ignores its dt, so the fade begins from
    // whatever the volume is after the delay. From 1 to 0 in one second with frames of 0.25, the
    // volumes are 1, 0.75, 0.5, 0.25 and 0.
    if (!fade.started) {
        fade.started = true;
        fade.start = AudioEngine::getVolume(fade.id);
    } else {
        fade.elapsed += dt;
    }
    // A length of zero fails this test on the first call and goes straight to the target.
    if (fade.elapsed < fade.seconds) {
        float progress = fade.elapsed / fade.seconds;
        setFadedVolume(fade.id, fade.start + (fade.target - fade.start) * progress);
        return;
    }
    setFadedVolume(fade.id, fade.target);
    bool isMusic = fade.id == sound().musicId;
    // Remembered so that a later unmute or resumeGameSound returns to the faded volume.
    if (isMusic) sound().musicVolume = fade.target;
    if (fade.stopAtEnd) {
        if (isMusic)
            QelUtils::stopBackgroundMusic();
        else
            QelUtils::stopEffect(fade.id);
    }
    // Unscheduling destroys the closure that owns `fade`: copy what is still needed.
    QelUtils::FadeDone done = fade.done;
    QelUtilsTimer::getInstance()->unschedule(fade.key);
    // Called last, when the timer is gone, so the callback can start another fade on the same
    // sound.
    if (done) done();
}

}  // namespace

// --- effect registry ---------------------------------------------------------------------

std::string QelUtils::getEffectKeyByFileName(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    size_t end = dot == std::string::npos || dot < begin ? path.size() : dot;
    return path.substr(begin, end - begin);
}

// A file that doesn't exist is logged and not registered, so playing its key later gives
// INVALID_AUDIO_ID. Adding a key twice stores two entries, and lookups by key find the first.
void QelUtils::addEffect(const std::string& key, const std::string& path) {
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        log("addEffect", "WARNING addEffect: Not found sound file: " + path);
        engine::warnSoundFileOnce(path, "not found");
        return;
    }
    sound().effectKeys.push_back(key);
    sound().effectFiles.push_back(path);
    AudioEngine::preload(path);
}

void QelUtils::addEffect(const std::string& path) {
    addEffect(getEffectKeyByFileName(path), path);
}

// Compares keys, not paths: after "a/hit.mp3", a call with "b/hit.mp3" adds nothing.
void QelUtils::addEffectOnce(const std::string& path) {
    if (getEffectIndexByKey(getEffectKeyByFileName(path)) < 0) addEffect(path);
}

int QelUtils::getEffectIndexByKey(const std::string& key) {
    const auto& keys = sound().effectKeys;
    auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

std::string QelUtils::getEffectFileNameByKey(const std::string& key) {
    int index = getEffectIndexByKey(key);
    return index < 0 ? std::string() : sound().effectFiles[static_cast<size_t>(index)];
}

int QelUtils::playEffect(const std::string& key, bool loop, float volume) {
    return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

int QelUtils::playEffectForce(const std::string& key, bool loop, float volume) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

int QelUtils::playEffectByIndex(int index, bool loop, float volume) {
    // Our audio engine has no overall effect volume: a muted effect starts silent instead.
    return playEffectForceByIndex(index, loop, getIsEffectMute() ? 0.0f : volume);
}

// Ignores the mute switch. The range check also catches the -1 that an unknown key gives.
int QelUtils::playEffectForceByIndex(int index, bool loop, float volume) {
    if (index < 0 || index >= static_cast<int>(sound().effectFiles.size())) {
        return AudioEngine::INVALID_AUDIO_ID;
    }
    return AudioEngine::play2d(sound().effectFiles[static_cast<size_t>(index)], loop, volume);
}

void QelUtils::stopEffect(int id) {
    AudioEngine::stop(id);
}
void QelUtils::pauseEffect(int id) {
    AudioEngine::pause(id);
}
void QelUtils::resumeEffect(int id) {
    AudioEngine::resume(id);
}

void QelUtils::stopAllEffect() {
    stopAllEffectExcept(std::vector<int>{});
}

void QelUtils::pauseAllEffect() {
    AudioEngine::pauseAll({sound().musicId});
}

void QelUtils::resumeAllEffect() {
    AudioEngine::resumeAll({sound().musicId});
}

// The music id joins the list of ids to keep, so the music plays on.
void QelUtils::stopAllEffectExcept(const std::vector<int>& ids) {
    std::vector<int> keep = ids;
    keep.push_back(sound().musicId);
    AudioEngine::stopAllExcept(keep);
}

void QelUtils::stopAllEffectExcept(std::initializer_list<int> ids) {
    stopAllEffectExcept(std::vector<int>(ids));
}

// Starting counts as playing, so a sound that was only just started is reported too.
bool QelUtils::isEffectPlaying(int id) {
    AudioState state = AudioEngine::getState(id);
    return state == AudioState::Starting || state == AudioState::Playing;
}

bool QelUtils::isEffectPaused(int id) {
    return AudioEngine::getState(id) == AudioState::Paused;
}

bool QelUtils::isEffectPlayingOrPaused(int id) {
    return AudioEngine::getState(id) != AudioState::Unknown;
}

// Drops only the engine's cached data; the key stays registered and can still be played.
void QelUtils::releaseEffect(const std::string& path) {
    AudioEngine::uncache(path);
}

void QelUtils::releaseEffectByKey(const std::string& key) {
    std::string path = getEffectFileNameByKey(key);
    if (!path.empty()) releaseEffect(path);
}

void QelUtils::clearAllEffectExcept(const std::vector<std::string>& paths) {
    // A copy, because the loop erases from the registry while going through it.
    std::vector<std::string> registered = sound().effectFiles;
    for (const std::string& path : registered) {
        if (isListed(paths, path)) continue;
        AudioEngine::uncache(path);
        int index = getEffectIndexByKey(getEffectKeyByFileName(path));
        if (index < 0) continue;
        sound().effectKeys.erase(sound().effectKeys.begin() + index);
        sound().effectFiles.erase(sound().effectFiles.begin() + index);
    }
}

void QelUtils::clearAllEffectExcept(std::initializer_list<std::string> paths) {
    clearAllEffectExcept(std::vector<std::string>(paths));
}

void QelUtils::clearEffect() {
    clearAllEffectExcept(std::vector<std::string>{});
}
void QelUtils::clearAllEffect() {
    clearAllEffectExcept(std::vector<std::string>{});
}

// --- volume fades ------------------------------------------------------------------------

std::string QelUtils::setEffectVolumeFadeTo(int id, float seconds, float target, float delay,
                                            bool stopAtEnd, FadeDone done) {
    std::string key = "_effectTimer" + std::to_string(++sound().fadeCounter);
    // Held by shared_ptr because the scheduled function may be copied, and the copies must share
    // one progress.
    auto fade = std::make_shared<Fade>(Fade{id, seconds, target, stopAtEnd, std::move(done), key});
    QelUtilsTimer::getInstance()->scheduleEveryFrame([fade](float dt) { stepFade(*fade, dt); },
                                                     delay, key);
    return key;
}

std::string QelUtils::stopEffectFadeOut(int id, float seconds, float delay, FadeDone done) {
    return setEffectVolumeFadeTo(id, seconds, 0.0f, delay, true, std::move(done));
}

// The volume stays where the last step left it; the sound isn't stopped and the done callback
// isn't called.
void QelUtils::breakEffectVolumeFade(const std::string& scheduleKey) {
    QelUtilsTimer::getInstance()->unschedule(scheduleKey);
}

// --- background music and switches -------------------------------------------------------

int QelUtils::playBackgroundMusic(const std::string& path, float volume) {
    SoundState& s = sound();
    // The same track, playing or paused, is left as it is: the new volume isn't applied and a
    // paused track isn't resumed.
    if (path == s.musicPath && isEffectPlayingOrPaused(s.musicId)) return s.musicId;
    s.musicPath = path;
    s.musicVolume = volume;
    s.musicPlaying = true;
    // The old track has to stop before its id is overwritten, since it loops and could no longer
    // be reached through musicId.
    AudioEngine::stop(s.musicId);
    s.musicId = AudioEngine::play2d(path, true, getIsBGMusicMute() ? 0.0f : volume);
    return s.musicId;
}

// Forgets id and path but keeps the volume and the mute switch.
void QelUtils::stopBackgroundMusic() {
    SoundState& s = sound();
    AudioEngine::stop(s.musicId);
    s.musicId = AudioEngine::INVALID_AUDIO_ID;
    s.musicPlaying = false;
    s.musicPath.clear();
}

void QelUtils::setBackgroundMusicVolume(float volume) {
    sound().musicVolume = volume;
    if (!getIsBGMusicMute()) AudioEngine::setVolume(sound().musicId, volume);
}

float QelUtils::getBackgroundMusicVolume() {
    return sound().musicVolume;
}

void QelUtils::pauseBackgroundMusic() {
    AudioEngine::pause(sound().musicId);
}
void QelUtils::resumeBackgroundMusic() {
    AudioEngine::resume(sound().musicId);
}
int QelUtils::getBackgroundMusicId() {
    return sound().musicId;
}

bool QelUtils::getIsBGMusicMute() {
    return readSwitch(sound().musicMute, kMusicMuteKey);
}

// An unchanged value returns early and touches no volume. A paused track still counts as
// musicPlaying, so its volume is set as well.
void QelUtils::setIsBGMusicMute(bool mute) {
    if (!writeSwitch(sound().musicMute, kMusicMuteKey, mute)) return;
    if (sound().musicPlaying) {
        AudioEngine::setVolume(sound().musicId, mute ? 0.0f : sound().musicVolume);
    }
}

bool QelUtils::getIsEffectMute() {
    return readSwitch(sound().effectMute, kEffectMuteKey);
}

void QelUtils::setIsEffectMute(bool mute) {
    if (!writeSwitch(sound().effectMute, kEffectMuteKey, mute)) return;
    // Volumes passed to playEffect aren't stored, so unmuting sets running effects to 1.
    for (int id : effectIds()) AudioEngine::setVolume(id, mute ? 0.0f : 1.0f);
}

void QelUtils::pauseSound3x() {
    AudioEngine::pauseAll();
}
void QelUtils::resumeSound() {
    AudioEngine::resumeAll();
}

// Silences by volume only: the sounds run on, and the stored volume and switches stay untouched
// for resumeGameSound to restore from.
void QelUtils::pauseGameSound() {
    for (int id : AudioEngine::getAudioIds()) AudioEngine::setVolume(id, 0.0f);
}

void QelUtils::resumeGameSound() {
    if (!getIsBGMusicMute()) AudioEngine::setVolume(sound().musicId, sound().musicVolume);
    float effectVolume = getIsEffectMute() ? 0.0f : 1.0f;
    for (int id : effectIds()) AudioEngine::setVolume(id, effectVolume);
}

// Drops the registry and the music id without stopping sounds. The mute switches are read from
// UserDefault again at their next use.
void QelUtils::resetSoundState() {
    sound() = SoundState{};
}
