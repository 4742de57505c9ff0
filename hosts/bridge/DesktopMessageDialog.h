#pragma once

#include <string>
#include <vector>

#include "hosts/bridge/DesktopMessage.h"

class QelLayer;
class SornModalDialog;

// The game's own dialog for the desktop host's messages: a panel with big buttons over the
// running scene. The grown-up check has a keypad for typing the sum, so no keyboard is needed
// and a young child tapping about almost never gets through.
class DesktopMessageDialog {
public:
    // Shows the message over the running scene; null when no scene runs.
    static SornModalDialog* present(const DesktopMessage& message, DesktopMessageReply reply);
    // The presenter the desktop host installs.
    static DesktopMessagePresenter presenter();

private:
    static std::vector<std::string> buttonTexts(const DesktopMessage& message);
};
