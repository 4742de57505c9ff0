#pragma once

// The nine casting tasks; tasks 3k to 3k + 2 belong to casting character 5 + k.
enum Task {
    Task0 = 0,
    Task1,
    Task2,
    Task3,
    Task4,
    Task5,
    Task6,
    Task7,
    Task8,
    TaskNone = 9,
};
