/*
 * Shows the animated start-up picture, builds the following scene once the splash has fully
 * entered, and swaps to it when the minimum time is over. The start time taken in init is what the
 * wait is measured from, so slow building shortens the wait instead of adding to it. Between
 * building and swapping, _nextScene holds a reference of its own, which either the swap or the
 * destructor gives back.
 */
#include "app/Splash.h"

#include <string>

#include "app/GameNumber.h"
#include "app/Loading.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/sprites/Sprite.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "platform/QelUtils.h"

namespace {

constexpr const char* kCreateKey = "Splash.createNextScene";
constexpr const char* kGotoKey = "Splash.gotoNextScene";
// The bridge action that tells the host the first playable scene is up.
constexpr int kFirstSceneShownAction = 14;

// Where the splash picture's parts go, in the picture's own units (top left origin).
constexpr float kTitleX = 384.0f;
constexpr float kTitleY = 250.0f;
// The scale is the size at full flare, and the phase is the wait in seconds before the flare
// within each cycle.
struct SparklePlace {
    float x, y, scale, phase;
};
constexpr SparklePlace kSparkles[] = {
    {118, 470, 1.2f, 0.0f}, {654, 455, 1.0f, 0.55f}, {92, 770, 0.9f, 1.1f},
    {690, 760, 1.2f, 0.3f}, {640, 70, 0.8f, 0.85f},  {128, 80, 0.9f, 1.3f},
};

// A point of the splash picture in its parent's coordinates (y up).
engine::Vec2 onPicture(engine::Node* picture, float x, float y) {
    const engine::Size size = picture->getContentSize();
    // Parts are added beside the picture, not inside it, so the result starts from the picture's
    // position, taken as its centre. In a picture 768 by 1024, the point (384, 250) lies 262 units
    // straight above that centre.
    return picture->getPosition() + engine::Vec2(x - size.width / 2, size.height / 2 - y);
}

// The home page scene, from the scene registry.
engine::Scene* createHomeScene() {
    engine::Scene* scene = Loading::createNextScene(GameWelcome, nullptr);
    // An empty scene stands in when the registry yields none, so the splash still has something to
    // switch to.
    return scene != nullptr ? scene : engine::Scene::create();
}

Splash::SceneBuilder& nextSceneBuilder() {
    // Being local to the function, the builder is set up on first use, so it can be replaced
    // before any splash exists.
    static Splash::SceneBuilder builder = createHomeScene;
    return builder;
}

}  // namespace

void Splash::setNextSceneBuilder(SceneBuilder builder) {
    // An empty builder restores the default. This keeps the stored function callable, which
    // onCreateNextScene relies on because it calls it unchecked.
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
    // Taken before the pictures are loaded, so their loading time counts towards the minimum.
    _startTime = QelUtils::millisecond();
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    engine::Sprite* picture = engine::Sprite::create(kPicture);
    if (picture) {
        picture->setName("splashPicture");
        picture->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(picture);
        addTitle(picture);
        addSparkles(picture);
    } else {
        // A missing picture must not hold up the game: a plain cream screen instead.
        addChild(engine::LayerColor::create(engine::Color4B(255, 244, 224, 255)));
    }
    return true;
}

void Splash::addTitle(engine::Node* picture) {
    engine::Sprite* title = engine::Sprite::create(kTitlePicture);
    if (!title) return;
    title->setName("splashTitle");
    title->setPosition(onPicture(picture, kTitleX, kTitleY));
    addChild(title);
    const float half = kBobSeconds / 2;
    auto* up = engine::EaseSineInOut::create(engine::MoveBy::create(half, {0, kBobHeight}));
    auto* down = engine::EaseSineInOut::create(engine::MoveBy::create(half, {0, -kBobHeight}));
    // The two moves are equal and opposite, 1.2 seconds each, so every round ends where it began
    // and the title does not drift.
    title->runAction(engine::RepeatForever::create(engine::Sequence::create(up, down)));
}

void Splash::addSparkles(engine::Node* picture) {
    int index = 0;
    for (const SparklePlace& place : kSparkles) {
        engine::Sprite* sparkle = engine::Sprite::create(kSparklePicture);
        // All sparkles use the same picture, so the first failure ends the loop.
        if (!sparkle) return;
        sparkle->setName("splashSparkle" + std::to_string(index++));
        sparkle->setPosition(onPicture(picture, place.x, place.y));
        // The resting state is 40 percent of full size at opacity 70; shrink returns to exactly
        // these values, so the loop has no jump.
        sparkle->setScale(place.scale * 0.4f);
        sparkle->setOpacity(70);
        addChild(sparkle);
        // Each sparkle waits for its phase, flares up and fades back, all on one period, so
        // they twinkle in turn rather than together.
        const float flare = kTwinkleSeconds * 0.3f;
        auto* grow = engine::Spawn::create(
            engine::EaseSineOut::create(engine::ScaleTo::create(flare, place.scale)),
            engine::FadeTo::create(flare, 255));
        auto* shrink = engine::Spawn::create(
            engine::EaseSineIn::create(engine::ScaleTo::create(flare, place.scale * 0.4f)),
            engine::FadeTo::create(flare, 70));
        // The last delay fills each cycle up to 3.2 seconds. With a phase of 0.55 it is 0.55
        // waiting, 0.48 growing, 0.48 shrinking and 1.69 resting. A phase above 2.24 would make
        // the last delay negative.
        auto* cycle = engine::Sequence::create(
            engine::DelayTime::create(place.phase), grow, shrink,
            engine::DelayTime::create(2 * kTwinkleSeconds - 2 * flare - place.phase));
        sparkle->runAction(engine::RepeatForever::create(cycle));
    }
}

Splash::~Splash() {
    // Covers a splash destroyed after the scene was built but before the swap.
    if (_nextScene) _nextScene->release();
}

void Splash::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The build is handed to the scheduler rather than run inside this callback.
    scheduleOnce([this](float dt) { onCreateNextScene(dt); }, 0.0f, kCreateKey);
}

void Splash::onCreateNextScene(float) {
    engine::Scene* next = nextSceneBuilder()();
    if (!next) return;
    // Retained before the old one is released, so a builder that returns the same scene twice does
    // not lose it in between.
    next->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = next;
    // Started at 10000 and built by 11200, 1800 milliseconds remain and the swap waits 1.8
    // seconds; built at 13500, the result is -500 and the swap happens at once.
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
    // Cleared before the swap so that the destructor cannot release the same reference again. From
    // here on only the local pointer is used, and its release comes last, after the director has
    // been given the scene.
    _nextScene = nullptr;
    engine::Director::getInstance()->replaceScene(next);
    QelUtils::callaction_void(kFirstSceneShownAction, "");
    next->release();
}
