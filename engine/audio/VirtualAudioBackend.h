#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend without a device: it decodes each file to learn its real length and keeps time
// with Clock::current(), so tests and muted runs see exact states and finish moments.
class VirtualAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "virtual"; }
    bool load(const std::string& path, const std::vector<uint8_t>& bytes) override;
    bool isLoaded(const std::string& path) const override;
    void unload(const std::string& path) override;
    void unloadAll() override;
    size_t loadedCount() const override { return _durations.size(); }
    float duration(const std::string& path) const override;

    bool start(int id, const std::string& path, bool loop, float volume) override;
    void stop(int id) override;
    void pause(int id) override;
    void resume(int id) override;
    void setVolume(int id, float volume) override;
    void setLoop(int id, bool loop) override;
    void collectFinished(const FinishedHandler& handler) override;

    float volume(int id) const;

private:
    struct Voice {
        int64_t durationNanos = 0;
        // Clock time at which position 0 of the first pass was (moved on resume).
        int64_t startNanos = 0;
        int64_t pausedAtNanos = -1;
        bool loop = false;
        float volume = 1.0f;
    };
    int64_t elapsedNanos(const Voice& voice) const;

    std::unordered_map<std::string, int64_t> _durations;
    // Ordered so finish callbacks come in id order when several voices end in one frame.
    std::map<int, Voice> _voices;
};

}  // namespace engine
