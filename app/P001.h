#pragma once

#include "app/PBase.h"

class SornToolbar;

// The home page: the title with a light sweeping over it, the heroine, a breathing play
// button that starts the story, and a small toolbar for grown-ups and the music.
class P001 : public PBase {
public:
    static constexpr const char* kDocument = "game/json/welcome.json";
    static constexpr const char* kVoiceStepKey = "HomePageSound";
    static constexpr int kTagForParents = 131;
    static constexpr int kTagInformation = 126;
    // The document is laid out for this visible height.
    static constexpr float kDesignHeight = 1024.0f;

    static engine::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();

    GameNumber getGameNumber() const override { return GameWelcome; }
    bool init() override;
    void initSceneJson(const char* file) override;
    void initToolbar();
    void onToolbarClick(engine::Node* node, QelTouchEvent* event);
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    SornToolbar* getToolbar() const { return _toolbar; }
    bool hasStartedEntrance() const { return _entranceStarted; }

private:
    void addLightSweep();
    void stepVoice(float dt);

    SornToolbar* _toolbar = nullptr;
    float _voiceTimer = 0.0f;
    bool _entranceStarted = false;
};
