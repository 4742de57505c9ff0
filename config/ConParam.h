#pragma once

#include <string>

// What the sound controller knows of one sound key.
struct ConParam {
    enum State {
        kNew = 0,
        kWaitingForDelay = 1,
        kPlayingTimed = 2,
        // Started without a timed stop, or finished.
        kStarted = 3,
    };

    int playId = -1;
    float durationLeft = 0.0f;
    float delayLeft = 0.0f;
    std::string effectKey = "none";
    bool loop = true;
    int state = kNew;
    float volume = 1.0f;
};
