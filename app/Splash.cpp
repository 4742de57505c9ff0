#include "app/Splash.h"

#include "app/PlaceholderHome.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "platform/QelUtils.h"

namespace {

constexpr const char* kCreateKey = "Splash.createNextScene";
constexpr const char* kGotoKey = "Splash.gotoNextScene";
// The bridge action that tells the host the first playable scene is up.
constexpr int kFirstSceneShownAction = 14;

// The home page scene. Until the real home page exists, a placeholder takes its place here.
engine::Scene* createHomeScene() {
    engine::Scene* scene = engine::Scene::create();
    if (PlaceholderHome* home = PlaceholderHome::create()) scene->addChild(home);
    return scene;
}

Splash::SceneBuilder& nextSceneBuilder() {
    static Splash::SceneBuilder builder = createHomeScene;
    return builder;
}

}  // namespace

void Splash::setNextSceneBuilder(SceneBuilder builder) {
    nextSceneBuilder() = builder ? std::move(builder) : SceneBuilder(createHomeScene);
}

engine::Scene* Splash::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Splash* splash = Splash::create()) scene->addChild(splash);
    return scene;
}

Splash* Splash::create() {
    return engine::initAndAutorelease(new Splash());
}

bool Splash::init() {
    if (!engine::Layer::init()) return false;
    setName("Splash");
    _startTime = QelUtils::millisecond();
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    engine::Sprite* picture = engine::Sprite::create(kPicture);
    if (picture) {
        picture->setName("splashPicture");
        picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(picture);
    } else {
        // A missing picture must not hold up the game: a plain cream screen instead.
        addChild(engine::LayerColor::create(engine::Color4B(255, 244, 224, 255)));
    }
    return true;
}

Splash::~Splash() {
    if (_nextScene) _nextScene->release();
}

void Splash::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { onCreateNextScene(dt); }, 0.0f, kCreateKey);
}

void Splash::onCreateNextScene(float) {
    engine::Scene* next = nextSceneBuilder()();
    if (!next) return;
    next->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = next;
    int64_t remaining = _startTime + kMinimumMillis - QelUtils::millisecond();
    if (remaining > 0) {
        scheduleOnce([this](float dt) { onGotoNextScene(dt); }, remaining / 1000.0f, kGotoKey);
    } else {
        onGotoNextScene(0);
    }
}

void Splash::onGotoNextScene(float) {
    if (!_nextScene) return;
    engine::Scene* next = _nextScene;
    _nextScene = nullptr;
    engine::Director::getInstance()->replaceScene(next);
    QelUtils::callaction_void(kFirstSceneShownAction, "");
    next->release();
}
