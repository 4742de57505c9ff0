#pragma once

#include <string>

#include "config/ConfigDataTemplate.h"

// One row of the built-in sound table.
struct SoundTemplate {
    std::string Key;
    // One path, or several joined by ":"; empty for a key without sound.
    std::string File;
    // "Order", "NoRepetitionRandom", or anything else for plain random.
    std::string PlayMode = "NoRepetitionRandom";
    float Duration = 0.0f;
    float Delay = 0.0f;
    bool Loop = false;
    // Keys joined by ","; while one of them plays, this key is refused.
    std::string ExclusiveWith;
    float Volume = 1.0f;

    static void InitData();
};
