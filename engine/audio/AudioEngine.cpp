/*
 * Keeps a table of live sounds by id on top of a replaceable device backend. play2d loads the file
 * into the backend, starts a voice and then adds the table entry; pausing, volume and loop changes
 * go to both. update(), run as a frame service, moves Starting sounds to Playing and collects the
 * voices that ended. An entry exists only while there is a backend, which is why code that has
 * found a sound uses the backend pointer without testing it.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/director/EngineContext.h"

namespace engine {

namespace {

const std::string kScheduleKey = "AudioEngine.update";

struct Sound {
    std::string path;
    bool loop = false;
    float volume = 1.0f;
    AudioState state = AudioState::Starting;
    AudioEngine::FinishCallback onFinish;
};

struct Engine {
    std::unique_ptr<AudioBackend> backend;
    // Ordered by id, so bulk operations and callbacks go oldest first.
    std::map<int, Sound> sounds;
    // Not reset by setBackend() or end(), so an id kept from before cannot match a newer sound.
    int nextId = 0;
};

Engine& engine() {
    static Engine instance;
    return instance;
}

// Opens the default backend on first need, and again on the first need after end().
AudioBackend& backend() {
    Engine& e = engine();
    if (!e.backend) AudioEngine::init(false);
    return *e.backend;
}

// Registered once: the engine context runs it on every director from then on.
void ensureScheduled() {
    Engine& e = engine();
    // end() removes the service, so play2d asks again after each successful start.
    if (EngineContext::hasFrameService(&e, kScheduleKey)) return;
    EngineContext::addFrameService(&e, kScheduleKey, 0.0f, [](float) { AudioEngine::update(); });
}

// The pointer stays valid while other entries come and go, because std::map does not move its
// nodes; it dies with its own entry.
Sound* find(int id) {
    auto& sounds = engine().sounds;
    auto it = sounds.find(id);
    return it == sounds.end() ? nullptr : &it->second;
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Makes sure the backend holds the decoded file; logs why when it cannot.
bool load(const std::string& path) {
    AudioBackend& device = backend();
    if (device.isLoaded(path)) return true;
    std::optional<std::vector<uint8_t>> bytes = readSoundFile(path);
    if (!bytes) return false;
    if (!device.load(path, *bytes)) {
        warnSoundFileOnce(path, "cannot be decoded");
        return false;
    }
    return true;
}

}  // namespace

void AudioEngine::init(bool silent) {
    std::unique_ptr<AudioBackend> chosen;
    if (!silent) chosen = SdlAudioBackend::open();
    if (!chosen) chosen = std::make_unique<VirtualAudioBackend>();
    setBackend(std::move(chosen));
}

// Drops the table without running finish callbacks, since its ids mean nothing to the new backend.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    Engine& e = engine();
    e.sounds.clear();
    e.backend = std::move(backend);
    EngineContext::addResetStep(kScheduleKey, [] { AudioEngine::end(); });
}

const char* AudioEngine::getBackendName() {
    return backend().name();
}

void AudioEngine::end() {
    // A file that is still broken is reported again after a restart.
    forgetSoundFileWarnings();
    Engine& e = engine();
    e.sounds.clear();
    e.backend.reset();
    EngineContext::removeFrameService(&e, kScheduleKey);
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    if (!load(path)) return INVALID_AUDIO_ID;
    Engine& e = engine();
    // The id is spent even if the device refuses the voice: if 5 is refused, the next attempt gets
    // 6.
    int id = e.nextId++;
    if (!e.backend->start(id, path, loop, volume)) return INVALID_AUDIO_ID;
    e.sounds[id] = Sound{path, loop, volume, AudioState::Starting, {}};
    ensureScheduled();
    return id;
}

// The finish callback is discarded with the entry, so it does not run for a stopped sound. An id
// that has already ended is ignored.
void AudioEngine::stop(int id) {
    if (!find(id)) return;
    engine().backend->stop(id);
    engine().sounds.erase(id);
}

void AudioEngine::stopAll() {
    stopAllExcept({});
}

void AudioEngine::stopAllExcept(const std::vector<int>& keep) {
    // Ids are gathered first because stop() erases from the map being walked.
    std::vector<int> doomed;
    for (const auto& [id, sound] : engine().sounds) {
        if (!contains(keep, id)) doomed.push_back(id);
    }
    for (int id : doomed) stop(id);
}

void AudioEngine::pause(int id) {
    Sound* sound = find(id);
    // A sound can be paused while still Starting; update() then leaves it Paused, and resume()
    // takes it straight to Playing.
    if (!sound || sound->state == AudioState::Paused) return;
    engine().backend->pause(id);
    sound->state = AudioState::Paused;
}

void AudioEngine::pauseAll(const std::vector<int>& except) {
    for (auto& [id, sound] : engine().sounds) {
        // pause() changes an entry but never removes one, so calling it inside the loop is fine.
        if (!contains(except, id)) pause(id);
    }
}

void AudioEngine::resume(int id) {
    Sound* sound = find(id);
    if (!sound || sound->state != AudioState::Paused) return;
    engine().backend->resume(id);
    sound->state = AudioState::Playing;
}

void AudioEngine::resumeAll(const std::vector<int>& except) {
    for (auto& [id, sound] : engine().sounds) {
        if (!contains(except, id)) resume(id);
    }
}

void AudioEngine::setVolume(int id, float volume) {
    Sound* sound = find(id);
    if (!sound) return;
    // The clamped value is what getVolume() returns: setting 1.5 reads back as 1.
    sound->volume = std::clamp(volume, 0.0f, 1.0f);
    engine().backend->setVolume(id, sound->volume);
}

float AudioEngine::getVolume(int id) {
    Sound* sound = find(id);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::setLoop(int id, bool loop) {
    Sound* sound = find(id);
    if (!sound) return;
    sound->loop = loop;
    engine().backend->setLoop(id, loop);
}

bool AudioEngine::isLoop(int id) {
    Sound* sound = find(id);
    return sound && sound->loop;
}

AudioState AudioEngine::getState(int id) {
    Sound* sound = find(id);
    return sound ? sound->state : AudioState::Unknown;
}

// Paused and starting sounds count too, as they stay in the table.
size_t AudioEngine::getPlayingAudioCount() {
    return engine().sounds.size();
}

std::vector<int> AudioEngine::getAudioIds() {
    std::vector<int> ids;
    for (const auto& [id, sound] : engine().sounds) ids.push_back(id);
    return ids;
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Sound* sound = find(id)) sound->onFinish = std::move(callback);
}

bool AudioEngine::preload(const std::string& path) {
    return load(path);
}

void AudioEngine::uncache(const std::string& path) {
    std::vector<int> users;
    for (const auto& [id, sound] : engine().sounds) {
        if (sound.path == path) users.push_back(id);
    }
    // Users are stopped first so that no entry refers to a file the backend has dropped.
    for (int id : users) stop(id);
    backend().unload(path);
}

void AudioEngine::uncacheAll() {
    stopAll();
    backend().unloadAll();
}

size_t AudioEngine::getCachedFileCount() {
    // Does not open a device just to count: without a backend the answer is 0.
    return engine().backend ? engine().backend->loadedCount() : 0;
}

float AudioEngine::getDuration(const std::string& path) {
    // Asking for the length loads the file, which then stays cached for a later play.
    return load(path) ? backend().duration(path) : -1.0f;
}

void AudioEngine::update() {
    Engine& e = engine();
    if (!e.backend) return;
    // Runs before the finish callbacks, so a sound started from one of them stays Starting until
    // the next update.
    for (auto& [id, sound] : e.sounds) {
        if (sound.state == AudioState::Starting) sound.state = AudioState::Playing;
    }
    e.backend->collectFinished([&e](int id) {
        auto it = e.sounds.find(id);
        // An earlier callback in the same pass may have stopped this sound, in which case its end
        // is ignored.
        if (it == e.sounds.end()) return;
        // Forgotten before the callback runs, so the callback may start the same file again.
        Sound finished = std::move(it->second);
        e.sounds.erase(it);
        if (finished.onFinish) finished.onFinish(id, finished.path);
    });
}

}  // namespace engine
