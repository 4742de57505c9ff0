#pragma once

namespace engine {
class Application;
}

namespace host {

// Runs the game in the page's canvas. The browser drives the frames (one per animation
// frame), so `start` returns at once and the session lives as long as the page.
class WebRunner {
public:
    static constexpr const char* kCanvasTitle = "Vantelle";

    // False (with a log line) when no WebGL context can be made or the game fails to launch.
    // `mute` keeps the page silent (no audio context at all).
    static bool start(engine::Application& app, bool mute);
};

}  // namespace host
