#pragma once

namespace engine {
class Application;
}

namespace host {

struct HostOptions;

// Runs the game in an SDL2 window in real time until the window closes or the game ends.
// Answers the process exit code (1 when no window or context can be made).
class DesktopRunner {
public:
    static constexpr const char* WINDOW_TITLE = "Drixa Game";
    static constexpr const char* WINDOW_ICON = "appIcon.png";

    static int run(const HostOptions& options, engine::Application& app);
};

}  // namespace host
