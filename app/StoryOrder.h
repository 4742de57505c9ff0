#pragma once

#include "app/GameNumber.h"

// Set until the story has been left once; the first exit leads to the spa, later ones to the map.
extern bool g_isStoryFirstEnter;

// The free-play story: home, story, spa, makeup, dress-up, show, training, audition. Leaving
// the story for the first time clears g_isStoryFirstEnter; every other scene stays.
GameNumber nextSceneInStory(GameNumber current);
