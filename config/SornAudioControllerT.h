#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "config/ConParam.h"
#include "config/ConfigDataTemplate.h"
#include "engine/base/Ref.h"

// Plays sounds by key through the sound table: chooses among a key's files, delays, times,
// loops and refuses sounds as the table says, and keeps one play record per key.
template <typename Record>
class SornAudioControllerT : public engine::Ref {
public:
    static constexpr float kTickSeconds = 0.1f;

    SornAudioControllerT() = default;
    ~SornAudioControllerT() override;

    // The play id, or -1 when the key is unknown or refused.
    int play(const std::string& key);
    int play(const std::string& key, float duration, float delay, bool loop, const Record* record,
             float volume);
    // A volume of -1 takes the record's.
    void playBackgroundMusic(const std::string& key, float volume = -1.0f);
    void stop(const std::string& key);
    bool isPlaying(const std::string& key) const;
    void preloadOne(const std::string& key);
    ConParam& getFreeConParam(const std::string& key);
    std::string getSoundFilePath(const std::string& key, const Record& record);
    // Every piece between separators, empty ones included.
    static void split(const std::string& text, const std::string& separator,
                      std::vector<std::string>& out);
    // Releases every play record, preloaded file and choice except those of `keys`.
    void clearAllExcept(const std::vector<std::string>& keys);
    void clearAllExcept(std::initializer_list<std::string> keys);

    void tick(float seconds);

    const std::map<std::string, ConParam>& playRecords() const { return _playRecords; }
    const std::map<std::string, int>& preloadedFiles() const { return _preloadedFiles; }

private:
    void startTicking();
    bool isRefused(const Record& record) const;

    std::map<std::string, ConParam> _playRecords;
    std::map<std::string, int> _preloadedFiles;
    std::map<std::string, size_t> _lastChoice;
    bool _ticking = false;
};

#include "config/SornAudioControllerT.inl"
