#pragma once

#include "config/SornAudioControllerT.h"
#include "config/SoundTemplate.h"

// Game-wide state shared by every scene.
class Common {
public:
    // The game's one sound controller; lives for the whole process.
    static inline SornAudioControllerT<SoundTemplate>& sound =
        *new SornAudioControllerT<SoundTemplate>();

    // Preloads every sound of the "Common" group.
    static void loadCommonEffect();
};
