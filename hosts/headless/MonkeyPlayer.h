#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace host {

// Plays like a small child for a stretch of simulated time: taps, drags, pinches, the back and
// menu keys, mostly on what can be touched on screen. The same seed plays the same game.
// It also watches that the scenes keep changing.
class MonkeyPlayer {
public:
    // A scene change this long apart counts as stuck.
    static constexpr double kStuckSeconds = 300.0;

    MonkeyPlayer(double seconds, unsigned seed);

    void beforeFrame(double now);
    bool isFinished(double now) const { return now >= _endTime; }
    // The longest stretch of simulated seconds without a scene change, so far.
    double longestWithoutChange(double now) const;
    int sceneChanges() const { return _sceneChanges; }

private:
    enum class Gesture { None, Tap, Drag, Pinch };

    void startGesture(double now);
    void continueGesture();
    bool pickTarget(engine::Vec2& point);
    engine::Vec2 randomPoint();
    void watchScene(double now);

    double _endTime;
    std::mt19937 _random;
    Gesture _gesture = Gesture::None;
    int _framesLeft = 0;
    int _framesTotal = 0;
    engine::Vec2 _from;
    engine::Vec2 _to;
    std::string _sceneName;
    double _lastChange = 0.0;
    double _longest = 0.0;
    int _sceneChanges = 0;
};

}  // namespace host
