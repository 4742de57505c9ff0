/*
 * Simulates playback by clock arithmetic, without any output. load() keeps only a sound's length
 * in nanoseconds, start() stamps the voice with the current time, and collectFinished() reports a
 * voice once its elapsed time reaches that length.
 */
#include "engine/audio/VirtualAudioBackend.h"

#include <cmath>
#include <vector>

#include "engine/audio/SoundDecoder.h"
#include "engine/base/Clock.h"

namespace engine {

namespace {
int64_t now() {
    return Clock::current().nowNanos();
}
}  // namespace

bool VirtualAudioBackend::load(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::optional<SoundInfo> info = probeSound(bytes);
    if (!info) return false;
    _durations[path] = static_cast<int64_t>(std::llround(info->seconds() * 1e9));
    return true;
}

bool VirtualAudioBackend::isLoaded(const std::string& path) const {
    return _durations.count(path) != 0;
}

void VirtualAudioBackend::unload(const std::string& path) {
    _durations.erase(path);
}

void VirtualAudioBackend::unloadAll() {
    _durations.clear();
}

float VirtualAudioBackend::duration(const std::string& path) const {
    auto it = _durations.find(path);
    return it == _durations.end() ? -1.0f : static_cast<float>(it->second / 1e9);
}

bool VirtualAudioBackend::start(int id, const std::string& path, bool loop, float volume) {
    auto it = _durations.find(path);
    if (it == _durations.end()) return false;
    // The -1 marks the voice as not paused.
    _voices[id] = Voice{it->second, now(), -1, loop, volume};
    return true;
}

void VirtualAudioBackend::stop(int id) {
    _voices.erase(id);
}

void VirtualAudioBackend::pause(int id) {
    auto it = _voices.find(id);
    // Pausing twice keeps the first pause time.
    if (it != _voices.end() && it->second.pausedAtNanos < 0) it->second.pausedAtNanos = now();
}

// Started at 0 s, paused at 3 s and resumed at 10 s, a voice gets a start time of 7 s, so 3 s
// still count as played.
void VirtualAudioBackend::resume(int id) {
    auto it = _voices.find(id);
    if (it == _voices.end() || it->second.pausedAtNanos < 0) return;
    // The paused span is skipped, so the remaining time is kept.
    it->second.startNanos += now() - it->second.pausedAtNanos;
    it->second.pausedAtNanos = -1;
}

void VirtualAudioBackend::setVolume(int id, float volume) {
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.volume = volume;
}

void VirtualAudioBackend::setLoop(int id, bool loop) {
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.loop = loop;
}

float VirtualAudioBackend::volume(int id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? 0.0f : it->second.volume;
}

int64_t VirtualAudioBackend::elapsedNanos(const Voice& voice) const {
    // While paused, elapsed time stands still, so the voice cannot finish.
    int64_t until = voice.pausedAtNanos >= 0 ? voice.pausedAtNanos : now();
    return until - voice.startNanos;
}

void VirtualAudioBackend::collectFinished(const FinishedHandler& handler) {
    // Ids are gathered first because a handler may start or stop voices and so change the map.
    std::vector<int> finished;
    for (const auto& [id, voice] : _voices) {
        // Elapsed time runs from the start, not from the current repeat: a 2 s loop switched off
        // after 5 s ends at the next call.
        if (!voice.loop && elapsedNanos(voice) >= voice.durationNanos) finished.push_back(id);
    }
    for (int id : finished) {
        _voices.erase(id);
        handler(id);
    }
}

}  // namespace engine
