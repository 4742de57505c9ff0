#pragma once

#include <functional>
#include <string>
#include <vector>

// A message the desktop host needs the player (or a grown-up) to answer. The game presents it
// as an in-game dialog and replies with the chosen button's answer ("Y..." / "N..." for
// yes/no, the button text for three buttons) or, for the grown-up check, the typed number.
struct DesktopMessage {
    enum class Kind { kYesNo, kThreeButton, kNotice, kGrownUpCheck };

    Kind kind = Kind::kNotice;
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    // The grown-up check asks for left + right.
    int left = 0;
    int right = 0;
};

using DesktopMessageReply = std::function<void(const std::string& answer)>;
// Shows the message and calls the reply once it has been answered (or never).
using DesktopMessagePresenter =
    std::function<void(const DesktopMessage& message, DesktopMessageReply reply)>;
