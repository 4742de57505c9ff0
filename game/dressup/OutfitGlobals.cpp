/*
 * Defines the player's current outfit as strings shared across the program, which
 * `MUtils::isDressedUp` compares with a task's items; `MUtils::clearAllData` empties them through
 * `clearOutfitGlobals`.
 */
#include "game/dressup/OutfitGlobals.h"

std::string g_flagHair;
std::string g_flagHairDye;
std::string g_flagWaist;
std::string g_flagPants;
std::string g_flagDress;
std::string g_flagCoat;
std::string g_flagShoes;
std::string g_flagTiara;
std::string g_flagNecklace;
std::string g_flagEarings;
std::string g_flagBracelet;
std::string g_flagProp;

int g_flagScene = 0;
std::string g_flagFriend;
bool g_isFriendVisible = false;

void clearOutfitGlobals() {
    // The list holds addresses, since a list of strings would only clear copies. A new outfit
    // string has to be added here by hand.
    for (std::string* flag : {&g_flagHair, &g_flagHairDye, &g_flagWaist, &g_flagPants, &g_flagDress,
                              &g_flagCoat, &g_flagShoes, &g_flagTiara, &g_flagNecklace,
                              &g_flagEarings, &g_flagBracelet, &g_flagProp}) {
        flag->clear();
    }
    g_flagScene = 0;
}
