#pragma once

#include <functional>
#include <string>

#include "hosts/common/HostScript.h"

namespace host {

// Plays a tour script through the director's view, frame by frame: the runner calls
// `beforeFrame` with the simulated time before each frame. A tap holds the finger for one
// frame; a drag moves it once a frame along a straight line.
class ScriptPlayer {
public:
    // Writes the current picture to a file; false when it could not.
    using ShotHandler = std::function<bool(const std::string& file)>;

    ScriptPlayer(HostScript script, ShotHandler shot);

    void beforeFrame(double now);
    bool isFinished() const { return _next >= _script.getSteps().size(); }
    // Steps that could not run (a missing node, a shot that failed).
    int getFailures() const { return _failures; }

private:
    // Runs the current step at `now`; true when it is over and the next may start.
    bool playStep(const ScriptStep& step, double now);
    bool playTap(const engine::Vec2& point);
    bool playTapNode(const ScriptStep& step);
    bool playWaitNode(const ScriptStep& step, double now);
    bool findTapPoint(const ScriptStep& step);
    bool playDrag(const ScriptStep& step, double now);
    bool playKey(const ScriptStep& step);
    bool playShot(const ScriptStep& step);
    void fail(const ScriptStep& step, const char* what);

    HostScript _script;
    ShotHandler _shot;
    size_t _next = 0;
    // Whether the current step has begun, and when.
    bool _started = false;
    double _startTime = 0.0;
    // Whether the scripted finger is on the screen, and where a node tap lands.
    bool _fingerDown = false;
    engine::Vec2 _tapPoint;
    int _failures = 0;
};

}  // namespace host
