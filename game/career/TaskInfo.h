#pragma once

#include <string>

#include "game/career/NPC.h"

// A casting task: the categories it asks for ("waist|pants") and per category the item
// numbers that meet it ("04,10|06").
struct TaskInfo {
    std::string categories;
    std::string items;
    bool finished = false;
    NPC owner = NPCNone;
    NPC competitor = NPCNone;
};
