#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioState.h"

namespace engine {

class AudioBackend;

// Plays sound files by path and addresses every started sound by an id. Files are read
// through FileUtils (so scrambled files decrypt on the way) and decoded once, on preload or
// first play. Ids are never reused. Finish callbacks run on the main thread during the
// frame's scheduler update.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    using FinishCallback = std::function<void(int id, const std::string& path)>;

    // Picks the backend: SDL2_mixer, or the virtual one when `silent` is set or no device
    // opens. Called on first use with silent = false; call it first to choose.
    static void init(bool silent);
    // Replaces the backend (tests); every sound and cached file is dropped.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static const char* getBackendName();
    // Stops everything and closes the device.
    static void end();

    // The id of the new sound, or -1 when the file is missing or undecodable (with a log line).
    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int id);
    static void stopAll();
    static void stopAllExcept(const std::vector<int>& keep);
    static void pause(int id);
    static void pauseAll(const std::vector<int>& except = {});
    static void resume(int id);
    static void resumeAll(const std::vector<int>& except = {});

    static void setVolume(int id, float volume);
    static float getVolume(int id);
    static void setLoop(int id, bool loop);
    static bool isLoop(int id);
    static AudioState getState(int id);
    static size_t getPlayingAudioCount();
    // Ids of every sound the engine knows (playing, starting or paused), oldest first.
    static std::vector<int> getAudioIds();
    static void setFinishCallback(int id, FinishCallback callback);

    // Reads and decodes the file ahead of play; false when missing or undecodable.
    static bool preload(const std::string& path);
    static void uncache(const std::string& path);
    static void uncacheAll();
    // Decoded files the device holds.
    static size_t getCachedFileCount();
    // Seconds, -1 when the file cannot be read or decoded.
    static float getDuration(const std::string& path);

    // Advances states and delivers finish callbacks. Scheduled on the director's scheduler
    // automatically; exposed for hosts that run without a director.
    static void update();
};

}  // namespace engine
