/*
 * Provides a scene whose life-cycle calls can be compared as plain text. Each override calls the
 * base scene and adds one line to a log that the caller owns, so scenes sharing a log produce a
 * single order of events.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

// A scene that writes each life-cycle call into a shared log as "<name>.<call>@<frame>",
// the frame being the director's frame count when the call came.
class RecordingScene : public engine::Scene {
public:
    // The scene comes back autoreleased, so a caller that needs it later has to hold its own
    // reference.
    static RecordingScene* create(std::string name, std::vector<std::string>* log) {
        auto* scene = engine::autoreleased(new RecordingScene(std::move(name), log));
        scene->init();
        return scene;
    }

    void onEnter() override {
        engine::Scene::onEnter();
        record("onEnter");
    }
    void onEnterTransitionDidFinish() override {
        engine::Scene::onEnterTransitionDidFinish();
        record("onEnterTransitionDidFinish");
    }
    // On the way out the line is written before the base call, on the way in after it.
    void onExitTransitionDidStart() override {
        record("onExitTransitionDidStart");
        engine::Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        record("onExit");
        engine::Scene::onExit();
    }
    void cleanup() override {
        record("cleanup");
        engine::Scene::cleanup();
    }

private:
    RecordingScene(std::string name, std::vector<std::string>* log)
        : _name(std::move(name)), _log(log) {}

    void record(const char* call) {
        const unsigned frame = engine::Director::getInstance()->getTotalFrames();
        _log->push_back(_name + "." + call + "@" + std::to_string(frame));
    }

    std::string _name;
    // Not owned; it has to outlive the last life-cycle call.
    std::vector<std::string>* _log;
};
