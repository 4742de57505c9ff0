#pragma once

#include <string>

// The look the player chose, held for the run only: two-digit item numbers or empty.
extern std::string g_flagHair;
extern std::string g_flagHairDye;
extern std::string g_flagWaist;
extern std::string g_flagPants;
extern std::string g_flagDress;
extern std::string g_flagCoat;
extern std::string g_flagShoes;
extern std::string g_flagTiara;
extern std::string g_flagNecklace;
extern std::string g_flagEarings;
extern std::string g_flagBracelet;
extern std::string g_flagProp;

// The show scene's stage background (1 to 3, 0 until chosen) and the friend beside the heroine.
extern int g_flagScene;
extern std::string g_flagFriend;
extern bool g_isFriendVisible;

// Empties every outfit string and the show scene's choices.
void clearOutfitGlobals();
