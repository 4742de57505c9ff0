#pragma once

#include <string>
#include <vector>

#include "hosts/bridge/DesktopMessage.h"

class QelLayer;
class SornModalDialog;

// The game's own dialog for the desktop host's messages: a panel with big buttons over the
// running scene. The grown-up check offers four sums to pick from, so no keyboard is needed
// and a young child cannot guess it.
class DesktopMessageDialog {
public:
    // Shows the message over the running scene; null when no scene runs.
    static SornModalDialog* present(const DesktopMessage& message, DesktopMessageReply reply);
    // The presenter the desktop host installs.
    static DesktopMessagePresenter presenter();

    // The four answers offered for left + right: the sum and three near misses, shuffled the
    // same way for the same question.
    static std::vector<int> answerChoices(int left, int right);

private:
    static std::vector<std::string> buttonTexts(const DesktopMessage& message);
};
