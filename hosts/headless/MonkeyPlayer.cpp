/*
 * Makes up touch and key input from a seeded random generator and feeds it to the GL view. Each
 * beforeFrame() first notes whether the scene changed, then either moves the current gesture on by
 * one frame or perhaps starts a new one, so gestures never overlap. startGesture() puts the
 * fingers down and sets the frame count; continueGesture() moves them and lifts them on the last
 * frame. Repeating a game from its seed needs the same order of random draws and the same scenes
 * at the same frames.
 */
#include "hosts/headless/MonkeyPlayer.h"

#include <algorithm>
#include <functional>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/event/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "hosts/headless/RunningSceneName.h"
#include "platform/QelUtils.h"
#include "toolkit/QelBase.h"

namespace host {

namespace {

using Phase = engine::GLView::TouchPhase;
constexpr intptr_t kFinger = 11;
constexpr intptr_t kSecondFinger = 12;
// A new gesture starts on about one frame in twelve.
constexpr int kGestureChance = 12;
constexpr const char* kHomePage = "P001Welcome";

engine::GLView* view() {
    return engine::Director::getInstance()->getOpenGLView();
}

void touch(Phase phase, intptr_t finger, const engine::Vec2& point) {
    if (engine::GLView* target = view()) target->injectTouch(phase, finger, point);
}

void key(engine::EventKeyboard::KeyCode code) {
    if (engine::GLView* target = view()) {
        // Press and release go out together, so a key needs no gesture state and nothing is left
        // held down.
        target->handleKey(code, true);
        target->handleKey(code, false);
    }
}

// An invisible node hides its whole subtree, but a disabled or unsuitable one is only skipped
// itself and its children are still searched.
void collectTouchable(engine::Node* node, const engine::Rect& visible,
                      std::vector<engine::Vec2>& points) {
    if (!node->isVisible()) return;
    if (QelBase* base = QelBase::convertToQelBase(node)) {
        if (base->isEnabled() && (base->isClickAble() || base->isMoveAble())) {
            const engine::Rect box = base->getContentRectInWorld();
            const engine::Vec2 centre(box.getMidX(), box.getMidY());
            // Leaves out things centred off screen and those nearly as wide as it, such as a 950
            // wide box in a 1000 wide view, which would otherwise draw taps as if they were
            // buttons.
            if (visible.containsPoint(centre) && box.size.width < visible.size.width * 0.9f) {
                points.push_back(centre);
            }
        }
    }
    for (engine::Node* child : node->getChildren()) collectTouchable(child, visible, points);
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(double seconds, unsigned seed) : _endTime(seconds), _random(seed) {}

void MonkeyPlayer::beforeFrame(double now) {
    watchScene(now);
    if (_gesture != Gesture::None) {
        continueGesture();
        return;
    }
    // The time is checked before the draw, so no gesture starts after the end, though one already
    // under way is still carried on.
    if (now < _endTime && std::uniform_int_distribution<int>(0, kGestureChance - 1)(_random) == 0) {
        startGesture(now);
    }
}

// A fade has a name of its own, so going from A through Transition to B counts as two changes. The
// first frame counts as one too, since _sceneName starts empty.
void MonkeyPlayer::watchScene(double now) {
    const std::string name = runningSceneName();
    if (name != _sceneName) {
        _sceneName = name;
        ++_sceneChanges;
        _lastChange = now;
    }
    _longest = std::max(_longest, now - _lastChange);
}

double MonkeyPlayer::longestWithoutChange(double now) const {
    // Includes the current stay: with a longest of 120 s, a last change at 400 and now at 550, the
    // answer is 150.
    return std::max(_longest, now - _lastChange);
}

engine::Vec2 MonkeyPlayer::randomPoint() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    std::uniform_real_distribution<float> x(origin.x, origin.x + size.width);
    std::uniform_real_distribution<float> y(origin.y, origin.y + size.height);
    // Braces evaluate from left to right, so x is always drawn before y; as plain function
    // arguments the order could differ between compilers.
    return {x(_random), y(_random)};
}

// Returns false and leaves the point untouched when there is no scene or nothing to touch; the
// callers then fall back to a random point.
bool MonkeyPlayer::pickTarget(engine::Vec2& point) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return false;
    const engine::Director* director = engine::Director::getInstance();
    std::vector<engine::Vec2> points;
    collectTouchable(scene, engine::Rect(director->getVisibleOrigin(), director->getVisibleSize()),
                     points);
    if (points.empty()) return false;
    point = points[std::uniform_int_distribution<size_t>(0, points.size() - 1)(_random)];
    return true;
}

// Rolls 0 to 3 are the key, 4 to 7 a pinch, 8 to 54 a tap and 55 to 99 a drag. Below 80 the
// gesture aims at something touchable, so only drags from 80 up start just anywhere.
void MonkeyPlayer::startGesture(double) {
    // Weights out of 100: touchable things most, now and then a key or two fingers.
    const int roll = std::uniform_int_distribution<int>(0, 99)(_random);
    if (roll < 4) {
        // The back key, but never on the home page, where it leaves the game and would end
        // the play. The menu key is never pressed: the desktop host answers it with "leave
        // the game?", which a random tap says yes to half the time.
        if (runningSceneName() != kHomePage) key(engine::EventKeyboard::KeyCode::KEY_BACK);
        return;
    }
    engine::Vec2 target;
    const bool onTarget = roll < 80 && pickTarget(target);
    _from = onTarget ? target : randomPoint();
    if (roll < 8) {
        _gesture = Gesture::Pinch;
        _framesTotal = _framesLeft = 20;
        touch(Phase::Began, kFinger, _from - engine::Vec2(40, 0));
        touch(Phase::Began, kSecondFinger, _from + engine::Vec2(40, 0));
        return;
    }
    if (roll < 55) {
        _gesture = Gesture::Tap;
        _framesTotal = _framesLeft = 2;
        touch(Phase::Began, kFinger, _from);
        return;
    }
    _gesture = Gesture::Drag;
    // One drag in three aims for a touchable thing as its end. _from is already a copy, so reusing
    // target does not move the start.
    _to = std::uniform_int_distribution<int>(0, 2)(_random) == 0 && pickTarget(target)
              ? target
              : randomPoint();
    _framesTotal = _framesLeft = std::uniform_int_distribution<int>(8, 40)(_random);
    touch(Phase::Began, kFinger, _from);
}

void MonkeyPlayer::continueGesture() {
    --_framesLeft;
    // The count drops first, so a pinch of 20 frames goes from 0.05 to exactly 1, and each finger
    // from 48 to 200 units off the middle.
    const float done = 1.0f - static_cast<float>(_framesLeft) / static_cast<float>(_framesTotal);
    switch (_gesture) {
        case Gesture::Tap:
            if (_framesLeft <= 0) touch(Phase::Ended, kFinger, _from);
            break;
        case Gesture::Drag: {
            const engine::Vec2 at = _from + (_to - _from) * done;
            touch(_framesLeft <= 0 ? Phase::Ended : Phase::Moved, kFinger, at);
            break;
        }
        case Gesture::Pinch: {
            const float spread = 40.0f + 160.0f * done;
            const Phase phase = _framesLeft <= 0 ? Phase::Ended : Phase::Moved;
            touch(phase, kFinger, _from - engine::Vec2(spread, 0));
            touch(phase, kSecondFinger, _from + engine::Vec2(spread, 0));
            break;
        }
        case Gesture::None:
            break;
    }
    if (_framesLeft <= 0) _gesture = Gesture::None;
}

}  // namespace host
