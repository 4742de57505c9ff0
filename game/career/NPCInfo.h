#pragma once

#include <string>

// One character's ranking record; casting characters keep -1 in the four numbers.
struct NPCInfo {
    std::string name;
    int skin = 0;
    int rank = -1;
    int level = -1;
    int roles = -1;
    int fans = -1;
    int kind = 0;
};
