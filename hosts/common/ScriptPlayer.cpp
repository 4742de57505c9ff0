#include "hosts/common/ScriptPlayer.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/NodeQuery.h"
#include "engine/event/EventKeyboard.h"
#include "engine/scene/Scene.h"

namespace host {

namespace {

constexpr const char* kTag = "ScriptPlayer";
// Frame times are sums of float intervals; this much early still counts as on time.
constexpr double kTimeSlack = 1e-6;
// The finger id scripted touches use.
constexpr intptr_t kFinger = 1;

using Phase = engine::GLView::TouchPhase;

engine::GLView* view() {
    return engine::Director::getInstance()->getOpenGLView();
}

void touch(Phase phase, const engine::Vec2& point) {
    if (engine::GLView* target = view()) target->injectTouch(phase, kFinger, point);
}

}  // namespace

ScriptPlayer::ScriptPlayer(HostScript script, ShotHandler shot)
    : _script(std::move(script)), _shot(std::move(shot)) {}

void ScriptPlayer::beforeFrame(double now) {
    while (!isFinished()) {
        const ScriptStep& step = _script.getSteps()[_next];
        if (!_started) {
            _started = true;
            _startTime = now;
        }
        if (!playStep(step, now)) return;
        _started = false;
        ++_next;
    }
}

bool ScriptPlayer::playStep(const ScriptStep& step, double now) {
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            return now + kTimeSlack >= _startTime + step.seconds;
        case ScriptStep::Kind::Tap:
            return playTap(step.from);
        case ScriptStep::Kind::TapNode:
            return playTapNode(step);
        case ScriptStep::Kind::Drag:
            return playDrag(step, now);
        case ScriptStep::Kind::KeyBack:
        case ScriptStep::Kind::KeyMenu:
            return playKey(step);
        case ScriptStep::Kind::Shot:
            return playShot(step);
    }
    return true;
}

bool ScriptPlayer::playTap(const engine::Vec2& point) {
    // Down on the step's first frame, up on the next.
    if (!_fingerDown) {
        touch(Phase::Began, point);
        _fingerDown = true;
        return false;
    }
    touch(Phase::Ended, point);
    _fingerDown = false;
    return true;
}

bool ScriptPlayer::playTapNode(const ScriptStep& step) {
    if (!_fingerDown && !findTapPoint(step)) return true;
    return playTap(_tapPoint);
}

bool ScriptPlayer::findTapPoint(const ScriptStep& step) {
    engine::Node* root = engine::Director::getInstance()->getRunningScene();
    engine::Node* node = engine::NodeQuery::findByName(root, step.text);
    if (node == nullptr) {
        fail(step, "no node of that name in the running scene");
        return false;
    }
    const engine::Rect box = engine::NodeQuery::worldBoundingBox(*node);
    _tapPoint = {box.getMidX(), box.getMidY()};
    return true;
}

bool ScriptPlayer::playDrag(const ScriptStep& step, double now) {
    if (!_fingerDown) {
        touch(Phase::Began, step.from);
        _fingerDown = true;
        return false;
    }
    const double elapsed = now - _startTime;
    const bool over = elapsed + kTimeSlack >= step.seconds;
    const double progress = over ? 1.0 : elapsed / step.seconds;
    const engine::Vec2 point = step.from.lerp(step.to, static_cast<float>(progress));
    touch(Phase::Moved, point);
    if (!over) return false;
    touch(Phase::Ended, point);
    _fingerDown = false;
    return true;
}

bool ScriptPlayer::playKey(const ScriptStep& step) {
    using Key = engine::EventKeyboard::KeyCode;
    const Key key = step.kind == ScriptStep::Kind::KeyBack ? Key::KEY_BACK : Key::KEY_MENU;
    if (engine::GLView* target = view()) {
        target->handleKey(key, true);
        target->handleKey(key, false);
    }
    return true;
}

bool ScriptPlayer::playShot(const ScriptStep& step) {
    if (!_shot || !_shot(step.text)) fail(step, "the picture could not be written");
    return true;
}

void ScriptPlayer::fail(const ScriptStep& step, const char* what) {
    ++_failures;
    engine::logError(kTag, "line %d (%s): %s", step.line, step.text.c_str(), what);
}

}  // namespace host
