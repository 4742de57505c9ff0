#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen. It holds the start-up picture for at least three seconds while the
// home page is built behind it, then shows the home page without a transition. The title
// bobs gently and sparkles twinkle around the heroine, so the wait feels alive.
class Splash : public engine::Layer {
public:
    static constexpr int64_t kMinimumMillis = 3000;
    static constexpr const char* kPicture = "splash.png";
    static constexpr const char* kTitlePicture = "splash_title.png";
    static constexpr const char* kSparklePicture = "splash_sparkle.png";
    // How far (design units) and how slowly (seconds, up and down) the title bobs.
    static constexpr float kBobHeight = 14.0f;
    static constexpr float kBobSeconds = 2.4f;
    static constexpr float kTwinkleSeconds = 1.6f;

    using SceneBuilder = std::function<engine::Scene*()>;

    static engine::Scene* createScene();
    static Splash* create();
    bool init() override;
    ~Splash() override;

    void onEnterTransitionDidFinish() override;
    void onCreateNextScene(float dt);
    void onGotoNextScene(float dt);

    // Replaces how the home page scene is built (tests time it with the manual clock).
    static void setNextSceneBuilder(SceneBuilder builder);

    int64_t getStartTime() const { return _startTime; }

private:
    void addTitle(engine::Node* picture);
    void addSparkles(engine::Node* picture);

    int64_t _startTime = 0;
    engine::Scene* _nextScene = nullptr;
};
