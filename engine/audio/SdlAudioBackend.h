#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Real sound through SDL2_mixer: every sound is decoded into a chunk and played on a mixer
// channel, so many effects and the music loop play at once.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the default device; null (after one log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    bool load(const std::string& path, const std::vector<uint8_t>& bytes) override;
    bool isLoaded(const std::string& path) const override;
    void unload(const std::string& path) override;
    void unloadAll() override;
    size_t loadedCount() const override { return _chunks.size(); }
    float duration(const std::string& path) const override;

    bool start(int id, const std::string& path, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;
    void setLoop(int id, bool loop) override;
    void collectFinished(const FinishedHandler& handler) override;

private:
    SdlAudioBackend(int frequency, int channels, unsigned short format);
    static void onChannelFinished(int channel);
    int channelOf(int id) const;

    struct Voice {
        int channel = -1;
        const Mix_Chunk* chunk = nullptr;
        bool loop = false;
    };

    int _frequency;
    int _channels;
    int _bytesPerSample;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<int, Voice> _voices;
    std::vector<int> _idOfChannel;

    // Filled from the mixer's thread, drained on the main thread.
    static std::mutex s_finishedMutex;
    static std::vector<int> s_finishedChannels;
    std::vector<int> _stoppedChannels;
};

}  // namespace engine
