#pragma once

#include <map>
#include <string>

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

    // Scene names by number, filled on the first call of getGameName.
    static std::map<int, std::string> s_gameNamesMap;
    // The scene's name, or "P" and the number in three digits.
    static std::string getGameName(int number);
    // The number of a named scene, else the number after the name's first character.
    static int getGameNumber(const std::string& name);
};
