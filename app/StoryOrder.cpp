/*
 * Gives the successor of a free-play scene, with one global flag that splits the story's exit.
 */
#include "app/StoryOrder.h"

bool g_isStoryFirstEnter = true;

GameNumber nextSceneInStory(GameNumber current) {
    switch (current) {
        case GameWelcome:
            return GameStory;
        case GameStory:
            if (g_isStoryFirstEnter) {
                // Asking already counts as leaving, so call this only when really moving on.
                g_isStoryFirstEnter = false;
                return GameSpa;
            }
            return GameMap;
        case GameSpa:
            return GameMakeup;
        case GameMakeup:
            return GameDressUp;
        case GameDressUp:
            return GameShow;
        case GameShow:
            return GameTraining;
        case GameTraining:
            return GameVivazovor;
        default:
            // The audition ends the chain; callers recognise the end by getting their own number
            // back.
            return current;
    }
}
