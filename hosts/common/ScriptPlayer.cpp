/*
 * Turns script steps into touches, key presses and picture requests, one step at a time and in
 * order. beforeFrame runs the current step through playStep: true moves on at once, so several
 * short steps can share a frame, while false leaves the step to be resumed on the next call. Steps
 * that last several frames keep their place in _startTime and _fingerDown. A step that fails is
 * counted and logged, and the script goes on.
 */
#include "hosts/common/ScriptPlayer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/NodeQuery.h"
#include "engine/director/TransitionScene.h"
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
    // With no view the touch is dropped, yet the calling step advances as usual.
    if (engine::GLView* target = view()) target->injectTouch(phase, kFinger, point);
}

// The centre of the first node called `name` below `node` that is shown (it and all its
// parents visible) with its centre on the screen. Scenes reuse names (a tool in the menu and
// its picture on the face; the same tool on two menu pages), and only the one shown can be
// what a child taps.
std::optional<engine::Vec2> shownCentreOf(engine::Node* node, const std::string& name,
                                          const engine::Rect& screen) {
    // Stopping here skips the whole subtree, which is how a hidden parent hides its children.
    if (node == nullptr || !node->isVisible()) return std::nullopt;
    if (node->getName() == name) {
        const engine::Rect box = engine::NodeQuery::worldBoundingBox(*node);
        const engine::Vec2 centre{box.getMidX(), box.getMidY()};
        // A match centred off the screen does not end the search: its children and later siblings
        // are still tried.
        if (screen.containsPoint(centre)) return centre;
    }
    for (engine::Node* child : node->getChildren()) {
        if (auto centre = shownCentreOf(child, name, screen)) return centre;
    }
    return std::nullopt;
}

// Where a drag's finger is at `progress` (0 to 1), each leg of its path taking an equal share.
engine::Vec2 pointAlong(const ScriptStep& step, double progress) {
    std::vector<engine::Vec2> path{step.from};
    path.insert(path.end(), step.through.begin(), step.through.end());
    path.push_back(step.to);
    const double legs = static_cast<double>(path.size() - 1);
    // With one point between the ends there are 2 legs: progress 0.75 gives 1.5, so leg 1 at 0.5
    // within it. Progress 1 gives 2, which the min holds at leg 1, and within becomes 1.0, exactly
    // the end point.
    const size_t leg = std::min(path.size() - 2, static_cast<size_t>(progress * legs));
    const double within = progress * legs - static_cast<double>(leg);
    return path[leg].lerp(path[leg + 1], static_cast<float>(within));
}

}  // namespace

ScriptPlayer::ScriptPlayer(HostScript script, ShotHandler shot)
    : _script(std::move(script)), _shot(std::move(shot)) {}

void ScriptPlayer::beforeFrame(double now) {
    while (!isFinished()) {
        const ScriptStep& step = _script.getSteps()[_next];
        // The clock of a step starts on the first call that reaches it, so the time left over from
        // the step before is not carried along.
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
        case ScriptStep::Kind::WaitNode:
            return playWaitNode(step, now);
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

// The false after Began makes beforeFrame return, so the same step comes back on the next call,
// where _fingerDown selects the release.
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
    // The node is looked up only before the press. The release reuses _tapPoint, so it lands on
    // the same spot even if the node has moved or gone. A failed lookup ends the step without
    // touching anything.
    if (!_fingerDown && !findTapPoint(step)) return true;
    return playTap(_tapPoint);
}

bool ScriptPlayer::playWaitNode(const ScriptStep& step, double now) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    // During a transition the running scene is the transition itself, and a node found then does
    // not count as shown. The time limit keeps running meanwhile.
    const bool fading = dynamic_cast<engine::TransitionScene*>(scene) != nullptr;
    if (!fading && shownCentreOf(scene, step.text, screen)) return true;
    if (now + kTimeSlack < _startTime + step.seconds) return false;
    fail(step, "no node of that name was shown in time");
    return true;
}

bool ScriptPlayer::findTapPoint(const ScriptStep& step) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
    std::optional<engine::Vec2> centre =
        shownCentreOf(director->getRunningScene(), step.text, screen);
    if (!centre) {
        fail(step, "no node of that name shown on the screen");
        return false;
    }
    _tapPoint = *centre;
    return true;
}

// The first call only presses, so even a drag of zero seconds takes two frames.
bool ScriptPlayer::playDrag(const ScriptStep& step, double now) {
    if (!_fingerDown) {
        touch(Phase::Began, step.from);
        _fingerDown = true;
        return false;
    }
    const double elapsed = now - _startTime;
    const bool over = elapsed + kTimeSlack >= step.seconds;
    // Testing over first keeps a zero duration out of the division and makes the last move land
    // exactly on the end point, where the finger is then lifted.
    const double progress = over ? 1.0 : elapsed / step.seconds;
    const engine::Vec2 point = pointAlong(step, progress);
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
        // Press and release go out in the same call, so a key step never holds up the frame.
        target->handleKey(key, true);
        target->handleKey(key, false);
    }
    return true;
}

bool ScriptPlayer::playShot(const ScriptStep& step) {
    // Having no shot handler counts as a failure, just like a handler that answers false.
    if (!_shot || !_shot(step.text)) fail(step, "the picture could not be written");
    return true;
}

// Only counts and logs; the callers decide that the step is over.
void ScriptPlayer::fail(const ScriptStep& step, const char* what) {
    ++_failures;
    engine::logError(kTag, "line %d (%s): %s", step.line, step.text.c_str(), what);
}

}  // namespace host
