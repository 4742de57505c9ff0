// Template definitions of SornAudioControllerT; included by its header only.

#include <algorithm>
#include <iterator>

#include "engine/director/EngineContext.h"
#include "platform/QelUtils.h"

namespace sorn_audio_detail {
inline const std::string kTickKey = "SornAudioController.tick";
}

template <typename Record>
SornAudioControllerT<Record>::~SornAudioControllerT() {
    if (_ticking) engine::EngineContext::removeFrameService(this, sorn_audio_detail::kTickKey);
}

template <typename Record>
void SornAudioControllerT<Record>::startTicking() {
    if (!_ticking) QelUtils::randomize();
    _ticking = true;
    // Registered once: the engine context runs it on every director from then on.
    if (engine::EngineContext::hasFrameService(this, sorn_audio_detail::kTickKey)) return;
    engine::EngineContext::addFrameService(this, sorn_audio_detail::kTickKey, kTickSeconds,
                                           [this](float dt) { tick(dt); });
}

template <typename Record>
int SornAudioControllerT<Record>::play(const std::string& key) {
    const Record* record = ConfigDataTemplate<Record>::Tem(key);
    if (!record) return -1;
    return play(key, record->Duration, record->Delay, record->Loop, record, record->Volume);
}

template <typename Record>
bool SornAudioControllerT<Record>::isRefused(const Record& record) const {
    if (record.ExclusiveWith.empty()) return false;
    std::vector<std::string> others;
    split(record.ExclusiveWith, ",", others);
    for (const std::string& other : others) {
        auto it = _playRecords.find(other);
        if (it == _playRecords.end()) continue;
        if (it->second.state == ConParam::kPlayingTimed ||
            QelUtils::isEffectPlayingOrPaused(it->second.playId)) {
            return true;
        }
    }
    return false;
}

template <typename Record>
int SornAudioControllerT<Record>::play(const std::string& key, float duration, float delay,
                                       bool loop, const Record* record, float volume) {
    startTicking();
    if (!record) record = ConfigDataTemplate<Record>::Tem(key);
    if (!record || isRefused(*record)) return -1;
    preloadOne(key);
    std::string file = getSoundFilePath(key, *record);
    ConParam& param = getFreeConParam(key);
    param.state = delay > 0 ? ConParam::kWaitingForDelay
                            : (duration > 0 ? ConParam::kPlayingTimed : ConParam::kNew);
    param.effectKey = QelUtils::getEffectKeyByFileName(file);
    param.durationLeft = duration;
    param.delayLeft = delay;
    param.loop = loop;
    param.volume = volume;
    if (param.state != ConParam::kWaitingForDelay) {
        param.playId = QelUtils::playEffect(param.effectKey, loop, volume);
        if (param.state == ConParam::kNew) param.state = ConParam::kStarted;
    }
    return param.playId;
}

template <typename Record>
void SornAudioControllerT<Record>::playBackgroundMusic(const std::string& key, float volume) {
    const Record* record = ConfigDataTemplate<Record>::Tem(key);
    if (!record) return;
    if (volume == -1.0f) volume = record->Volume;
    QelUtils::playBackgroundMusic(getSoundFilePath(key, *record), volume);
}

template <typename Record>
void SornAudioControllerT<Record>::stop(const std::string& key) {
    auto it = _playRecords.find(key);
    if (it == _playRecords.end()) return;
    it->second.state = ConParam::kStarted;
    QelUtils::stopEffect(it->second.playId);
}

template <typename Record>
bool SornAudioControllerT<Record>::isPlaying(const std::string& key) const {
    auto it = _playRecords.find(key);
    if (it == _playRecords.end()) return false;
    if (it->second.state == ConParam::kPlayingTimed) return true;
    return QelUtils::isEffectPlaying(it->second.playId);
}

template <typename Record>
void SornAudioControllerT<Record>::preloadOne(const std::string& key) {
    if (_playRecords.count(key)) return;
    const Record* record = ConfigDataTemplate<Record>::Tem(key);
    if (!record) return;
    getFreeConParam(key);
    std::vector<std::string> files;
    split(record->File, ":", files);
    for (const std::string& file : files) {
        auto [it, inserted] = _preloadedFiles.emplace(file, 0);
        if (inserted) QelUtils::addEffect(file);
        ++it->second;
    }
}

template <typename Record>
ConParam& SornAudioControllerT<Record>::getFreeConParam(const std::string& key) {
    return _playRecords[key];
}

template <typename Record>
std::string SornAudioControllerT<Record>::getSoundFilePath(const std::string& key,
                                                           const Record& record) {
    std::vector<std::string> files;
    split(record.File, ":", files);
    size_t random = static_cast<size_t>(QelUtils::randomInt(static_cast<long>(files.size())));
    auto last = _lastChoice.find(key);
    size_t index = random;
    if (record.PlayMode == "Order") {
        index = last == _lastChoice.end() ? 0 : (last->second + 1) % files.size();
        _lastChoice[key] = index;
    } else if (record.PlayMode == "NoRepetitionRandom") {
        if (last != _lastChoice.end()) {
            if (files.size() >= 2) {
                // A draw among the other files: skip over the remembered index.
                index =
                    static_cast<size_t>(QelUtils::randomInt(static_cast<long>(files.size() - 1)));
                if (index >= last->second) ++index;
            } else {
                index = 0;
            }
        }
        _lastChoice[key] = index;
    }
    return index < files.size() ? files[index] : std::string();
}

template <typename Record>
void SornAudioControllerT<Record>::split(const std::string& text, const std::string& separator,
                                         std::vector<std::string>& out) {
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, begin)) {
        out.push_back(text.substr(begin, at - begin));
        begin = at + separator.size();
    }
    out.push_back(text.substr(begin));
}

template <typename Record>
void SornAudioControllerT<Record>::clearAllExcept(const std::vector<std::string>& keys) {
    std::vector<std::string> keptFiles;
    for (const std::string& key : keys) {
        if (const Record* record = ConfigDataTemplate<Record>::Tem(key)) {
            split(record->File, ":", keptFiles);
        }
    }
    for (auto it = _playRecords.begin(); it != _playRecords.end();) {
        bool listed = std::find(keys.begin(), keys.end(), it->first) != keys.end();
        it = listed ? std::next(it) : _playRecords.erase(it);
    }
    QelUtils::clearAllEffectExcept(keptFiles);
    _preloadedFiles.clear();
    _lastChoice.clear();
}

template <typename Record>
void SornAudioControllerT<Record>::clearAllExcept(std::initializer_list<std::string> keys) {
    clearAllExcept(std::vector<std::string>(keys));
}

template <typename Record>
void SornAudioControllerT<Record>::tick(float seconds) {
    for (auto& [key, param] : _playRecords) {
        if (param.state == ConParam::kWaitingForDelay) {
            param.delayLeft -= seconds;
            if (param.delayLeft <= 0) {
                param.playId = QelUtils::playEffect(param.effectKey, param.loop, param.volume);
                param.state =
                    param.durationLeft <= 0 ? ConParam::kStarted : ConParam::kPlayingTimed;
            }
        } else if (param.state == ConParam::kPlayingTimed) {
            param.durationLeft -= seconds;
            if (param.durationLeft < 0) {
                QelUtils::stopEffect(param.playId);
                param.state = ConParam::kStarted;
            }
        }
    }
}
