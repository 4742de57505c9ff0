#pragma once

#include <functional>
#include <random>

#include "hosts/bridge/DesktopMessage.h"

// Asks for a small sum before anything leaves the game, so that a child does not open the
// browser or the mail program by tapping around.
class GrownUpGate {
public:
    GrownUpGate();

    // Presents the question; `passed` runs only after the right answer. Without a presenter
    // nothing is asked and nothing passes.
    void check(const DesktopMessagePresenter& presenter, const std::string& purpose,
               std::function<void()> passed);

    static bool isRightAnswer(const std::string& answer, int sum);

private:
    std::mt19937 _random;
};
