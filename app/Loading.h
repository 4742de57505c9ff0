#pragma once

#include <cstdint>

#include "app/GameNumber.h"
#include "engine/base/RefPtr.h"
#include "toolkit/QelLayer.h"

class QelLayerJson;

namespace engine {
class EventListenerCustom;
class Node;
class Scene;
}  // namespace engine

// The loading screen every scene change passes through: it fades in, frees what the last
// scene held, waits for the next scene's background loads (at most five idle seconds), shows
// its animation for at least two seconds and fades over to the new scene.
class Loading : public QelLayer {
public:
    enum Phase { PhaseSlideIn = 0, PhaseLoad = 1, PhaseSlideOut = 2 };
    // 1: no screen, a fade to the next scene; 2: the screen is a scene of its own.
    enum Mode { ModeFadeOnly = 1, ModeOwnScene = 2 };

    static constexpr const char* kName = "Loading";
    static constexpr const char* kDocument = "game/json/loading.json";
    static constexpr const char* kAnimation = "aniLoading";
    static constexpr const char* kCharacter = "ani";
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr int64_t kMinimumMillis = 2000;
    static constexpr int kIdleSecondsAllowed = 4;
    static constexpr int kIdleActionTag = 1287;

    static bool s_isLoading;
    static int s_loadingType;

    static void gotoScene(int number, void* data);
    static void gotoPhase(int number, void* data, int phase);
    static engine::Node* createNextSceneNode(int number, void* data);
    static engine::Scene* createNextScene(int number, void* data);

    static Loading* create(int number, void* data, int phase);
    bool init(int number, void* data, int phase);

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void doLoading();
    void releaseResources();
    void loadNextSceneResources();
    void loadNextSceneSound();
    void createAndShowNextScene();
    void showNextScene(engine::Node* node);

    Phase getPhase() const { return _phase; }
    int getOpenTasks() const { return _openTasks; }
    QelLayerJson* getDocument() const { return _document; }

protected:
    Loading() = default;

private:
    void listenForLoads();
    void removeListeners();
    void startCharacter();

    GameNumber _number = GameNone;
    void* _data = nullptr;
    Phase _phase = PhaseLoad;
    int64_t _loadStart = 0;
    int _openTasks = 0;
    int _idleTicks = 0;
    bool _nextSceneRequested = false;
    engine::EventListenerCustom* _startListener = nullptr;
    engine::EventListenerCustom* _completeListener = nullptr;
    QelLayerJson* _document = nullptr;
    engine::RefPtr<engine::Node> _nextNode;
};
