#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A device that plays decoded sounds. The audio engine owns the ids, states and callbacks;
// a backend only starts, controls and reports the end of voices.
class AudioBackend {
public:
    using FinishedHandler = std::function<void(int id)>;

    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Decodes `bytes` (the file at `path`) and keeps the result under `path`.
    // False when the data is not a sound this backend can decode.
    virtual bool load(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
    virtual bool isLoaded(const std::string& path) const = 0;
    virtual void unload(const std::string& path) = 0;
    virtual void unloadAll() = 0;
    virtual size_t loadedCount() const = 0;
    // Seconds of the loaded sound, -1 when not loaded.
    virtual float duration(const std::string& path) const = 0;

    // Starts a loaded sound as voice `id`; false when the device has no free voice.
    virtual bool start(int id, const std::string& path, bool loop, float volume) = 0;
    virtual void stop(int id) = 0;
    virtual void pause(int id) = 0;
    virtual void resume(int id) = 0;
    virtual void setVolume(int id, float volume) = 0;
    virtual void setLoop(int id, bool loop) = 0;

    // Reports every voice that ended on its own since the last call (not stopped ones).
    virtual void collectFinished(const FinishedHandler& handler) = 0;
};

}  // namespace engine
