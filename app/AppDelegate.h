#pragma once

#include <cstdint>

#include "app/SessionTimer.h"
#include "engine/director/Application.h"

// The game's application object: the engine calls it at launch and when the device sends
// the game to the background and back.
class AppDelegate : public engine::Application {
public:
    static constexpr float kDesignWidth = 768.0f;
    static constexpr float kDesignHeight = 1363.0f;
    static constexpr const char* kWindowTitle = "Drixa Game";
    // A return after at least this long counts as a new session.
    static constexpr int64_t kNewSessionMillis = 90000;

    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    engine::GLContextAttrs getGLContextAttrs() const override;

    const SessionTimer& getSessionTimer() const { return _sessionTimer; }
    int64_t getBackgroundTime() const { return _backgroundTime; }

private:
    void setUpView();
    void setUpLanguage();
    void listenToCrossPromotion();

    SessionTimer _sessionTimer;
    int64_t _backgroundTime = 0;
};
