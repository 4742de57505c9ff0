#pragma once

// The numbers of the game's scenes; 10 is not used.
enum GameNumber : int {
    GameNone = 0,
    GameWelcome = 1,
    GameStory = 2,
    GameSpa = 3,
    GameMakeup = 4,
    GameDressUp = 5,
    GameShow = 6,
    GameVivazovor = 7,
    GameEvaluation = 8,
    GameActing = 9,
    GameTraining = 11,
    GameMap = 12,
};
