/*
 * Preloads the shared sounds and translates between scene numbers and scene names, with a computed
 * name for numbers missing from the map.
 */
#include "app/Common.h"

#include <cstdio>
#include <cstdlib>

void Common::loadCommonEffect() {
    for (const SoundTemplate* record : ConfigDataTemplate<SoundTemplate>::Lis("Common")) {
        sound.preloadOne(record->Key);
    }
}

std::map<int, std::string> Common::s_gameNamesMap;

std::string Common::getGameName(int number) {
    if (s_gameNamesMap.empty()) {
        s_gameNamesMap = {{1, "P001Welcome"},   {2, "P002Story"},     {3, "P003Spa"},
                          {4, "P004Makeup"},    {5, "P005DressUp"},   {6, "P006Show"},
                          {7, "P007Vivazovor"}, {11, "P011Training"}, {12, "P012Map"}};
    }
    auto found = s_gameNamesMap.find(number);
    if (found != s_gameNamesMap.end()) return found->second;
    char name[16];
    // Number 8 is not in the map and becomes "P008".
    std::snprintf(name, sizeof name, "P%03d", number);
    return name;
}

int Common::getGameNumber(const std::string& name) {
    // Called only to fill the map, which may still be empty here; the answer is dropped.
    getGameName(0);
    for (const auto& [number, known] : s_gameNamesMap) {
        if (known == name) return number;
    }
    // "P008" gives 8; an empty or one-character name gives 0, as does text without leading digits.
    return name.size() > 1 ? std::atoi(name.c_str() + 1) : 0;
}
