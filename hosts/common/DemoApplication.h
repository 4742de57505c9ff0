#pragma once

#include "engine/director/Application.h"

namespace host {

// Launches the engine demo in the game's design resolution, as the game will.
class DemoApplication : public engine::Application {
public:
    static constexpr float DESIGN_WIDTH = 768.0f;
    static constexpr float DESIGN_HEIGHT = 1363.0f;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace host
