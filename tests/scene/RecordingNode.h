/*
 * Logs a node's draw and life-cycle callbacks as text; the life-cycle overrides record first and
 * then call the Node version, so a parent's line stands before those of the children entered or
 * left by that call.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

// A node that writes what happens to it ("draw:a", "enter:a", ...) into a shared log.
class RecordingNode : public engine::Node {
public:
    static RecordingNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = engine::autoreleased(new RecordingNode(log));
        // The name must be set before the first callback, because record reads it at the time of
        // the call.
        node->setName(name);
        return node;
    }

    void draw(engine::Renderer*, const engine::Mat4&, uint32_t) override { record("draw"); }
    void onEnter() override {
        record("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        record("enterDone");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        record("exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        record("exit");
        Node::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Node::cleanup();
    }

private:
    explicit RecordingNode(std::vector<std::string>* log) : _log(log) {}
    void record(const char* what) { _log->push_back(std::string(what) + ":" + getName()); }

    // Borrowed and not checked for null; the vector must outlive the node's callbacks.
    std::vector<std::string>* _log;
};
