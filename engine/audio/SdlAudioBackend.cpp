/*
 * Plays decoded chunks on SDL_mixer channels and translates between the engine's voice ids and
 * channel numbers. _voices maps an id to its channel and _idOfChannel maps back, with -1 for a
 * channel without a voice; start(), stop() and collectFinished() update both. The mixer reports
 * ended channels through onChannelFinished, which only queues the number under a mutex.
 * collectFinished() later turns the queue into ids on the caller's thread.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kTag = "Audio";
// Upper limit of voices at once; start() fails when all channels are busy.
constexpr int kMixerChannels = 32;

// Without a device ALSA prints a screenful of its own lines before ours; ours says it all.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Scales to the mixer's 0 to 128 range with rounding: 0.5 becomes 64 and 0.3 becomes 38.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::mutex SdlAudioBackend::s_finishedMutex;
std::vector<int> SdlAudioBackend::s_finishedChannels;

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    snd_lib_error_set_handler(ignoreAlsaMessage);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(kTag, "no audio device (%s); the game stays silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(kTag, "audio device failed to open (%s); the game stays silent", Mix_GetError());
        // Undoes the steps that had succeeded, as the destructor will not run for a backend that
        // was never built.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // duration() needs the rate, format and channel count the mixer holds chunks in.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kMixerChannels);
    Mix_ChannelFinished(&SdlAudioBackend::onChannelFinished);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, channels, format));
}

SdlAudioBackend::SdlAudioBackend(int frequency, int channels, unsigned short format)
    : _frequency(frequency),
      _channels(channels),
      _bytesPerSample(SDL_AUDIO_BITSIZE(format) / 8),
      _idOfChannel(kMixerChannels, -1) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Unhooked first, so that halting the channels below does not fill the static queue, which
    // outlives this object.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    // Chunks are freed while the mixer is still open, before Mix_CloseAudio.
    unloadAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Can run on the mixer's audio thread, so it must not touch the voice maps or call the mixer.
void SdlAudioBackend::onChannelFinished(int channel) {
    std::lock_guard lock(s_finishedMutex);
    s_finishedChannels.push_back(channel);
}

bool SdlAudioBackend::load(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Loading a second time would overwrite the pointer and leak the first chunk.
    if (isLoaded(path)) return true;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close the stream, even on failure. The chunk holds decoded samples of
    // its own, so `bytes` is not needed afterwards.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return false;
    _chunks[path] = chunk;
    return true;
}

bool SdlAudioBackend::isLoaded(const std::string& path) const {
    return _chunks.count(path) != 0;
}

void SdlAudioBackend::unload(const std::string& path) {
    auto it = _chunks.find(path);
    if (it == _chunks.end()) return;
    // A chunk must not be freed while a channel still plays it.
    std::vector<int> playing;
    // Collected first because stop() erases from _voices.
    for (const auto& [id, voice] : _voices) {
        if (voice.chunk == it->second) playing.push_back(id);
    }
    for (int id : playing) stop(id);
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
}

// The path handed over is the key inside the map itself; unload() must not read it after erasing
// the entry.
void SdlAudioBackend::unloadAll() {
    while (!_chunks.empty()) unload(_chunks.begin()->first);
}

float SdlAudioBackend::duration(const std::string& path) const {
    auto it = _chunks.find(path);
    if (it == _chunks.end() || _frequency <= 0) return -1.0f;
    // alen counts bytes: 176400 bytes of 16-bit stereo are 44100 frames, one second at 44100 Hz.
    double frames = double(it->second->alen) / (_bytesPerSample * _channels);
    return static_cast<float>(frames / _frequency);
}

bool SdlAudioBackend::start(int id, const std::string& path, bool loop, float volume) {
    auto it = _chunks.find(path);
    if (it == _chunks.end()) return false;
    // The first -1 asks for any free channel; as a loop count, -1 repeats forever and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0) {
        logWarning(kTag, "no free channel for %s", path.c_str());
        return false;
    }
    // A channel keeps the volume of its previous sound, so each start has to set it.
    Mix_Volume(channel, toMixerVolume(volume));
    _voices[id] = Voice{channel, it->second, loop};
    _idOfChannel[channel] = id;
    return true;
}

int SdlAudioBackend::channelOf(int id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? -1 : it->second.channel;
}

void SdlAudioBackend::stop(int id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    _voices.erase(id);
    _idOfChannel[channel] = -1;
    // The mutex must not be held here: halting calls onChannelFinished, which locks it.
    Mix_HaltChannel(channel);
    // Halting reports the channel as finished too; that is not an end of its own.
    std::lock_guard lock(s_finishedMutex);
    // Left in the queue, the number could later pass for the end of a new sound on this channel.
    std::erase(s_finishedChannels, channel);
}

void SdlAudioBackend::pause(int id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resume(int id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::setVolume(int id, float volume) {
    if (int channel = channelOf(id); channel >= 0) Mix_Volume(channel, toMixerVolume(volume));
}

void SdlAudioBackend::setLoop(int id, bool loop) {
    // The mixer fixes the loop count when a channel starts; the change applies to the next play.
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.loop = loop;
}

void SdlAudioBackend::collectFinished(const FinishedHandler& handler) {
    std::vector<int> channels;
    {
        std::lock_guard lock(s_finishedMutex);
        // Swapped out under the lock so that handlers run without it; a handler may call stop(),
        // which locks too.
        channels.swap(s_finishedChannels);
    }
    for (int channel : channels) {
        if (channel < 0 || channel >= static_cast<int>(_idOfChannel.size())) continue;
        int id = _idOfChannel[channel];
        if (id < 0) continue;
        // Cleared before the handler runs, since the handler may start a new sound on this very
        // channel.
        _idOfChannel[channel] = -1;
        _voices.erase(id);
        handler(id);
    }
}

}  // namespace engine
