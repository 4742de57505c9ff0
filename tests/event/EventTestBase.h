/*
 * Feeds made-up touch events straight into the engine's dispatcher and turns listener callbacks
 * into lines of text, so a test can compare a whole sequence of calls at once. The listener
 * helpers only build listeners; a test registers them itself, then calls send or tap, which
 * dispatch before returning and so fill `log` at once. A touch stays in `fingers` from its BEGAN
 * on, so the later phases of one finger reuse the same object.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventTouch.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

// A fresh director whose dispatcher the nodes use, a running root, and helpers that send
// fingers and record which listener heard what.
class EventTestBase : public ::testing::Test {
protected:
    using Log = std::vector<std::string>;
    using Code = engine::EventTouch::EventCode;

    void SetUp() override {
        dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Held here too, so tests may drain the pool.
        root = engine::Node::create();
        root->retain();
        root->onEnter();
    }

    void TearDown() override {
        // Touches and the root are let go while the engine context still exists; its reset comes
        // last. The root may already have been stopped by the test, hence the check before onExit.
        for (auto& touch : fingers) touch.reset();
        if (root->isRunning()) root->onExit();
        root->release();
        engine::EngineContext::reset();
    }

    engine::Node* addNode(engine::Node* parent, int z = 0) {
        engine::Node* node = engine::Node::create();
        // The parent's reference keeps the node alive across a pool drain, so the returned pointer
        // is borrowed from the tree.
        parent->addChild(node, z);
        return node;
    }

    // A one-by-one listener that logs "<name>:<phase>" and claims when `claims` says so.
    engine::EventListenerTouchOneByOne* oneByOne(const std::string& name, bool claims = true,
                                                 bool swallows = false) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // `name` and `claims` are copied because the callback runs after this method has returned.
        // With `claims` false only began is logged, since later phases go to claimed touches.
        listener->onTouchBegan = [this, name, claims](engine::Touch* touch, engine::Event*) {
            log.push_back(name + ":began" + std::to_string(touch->getId()));
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch* touch, engine::Event*) {
            log.push_back(name + ":moved" + std::to_string(touch->getId()));
        };
        listener->onTouchEnded = [this, name](engine::Touch* touch, engine::Event*) {
            log.push_back(name + ":ended" + std::to_string(touch->getId()));
        };
        listener->onTouchCancelled = [this, name](engine::Touch* touch, engine::Event*) {
            log.push_back(name + ":cancelled" + std::to_string(touch->getId()));
        };
        return listener;
    }

    // An all-at-once listener that logs "<name>:<phase>[ids]".
    engine::EventListenerTouchAllAtOnce* allAtOnce(const std::string& name) {
        auto* listener = engine::EventListenerTouchAllAtOnce::create();
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<engine::Touch*>& touches, engine::Event*) {
                std::string ids;
                // Ids are joined without a separator, so fingers 0 and 1 give "[01]".
                for (engine::Touch* touch : touches) ids += std::to_string(touch->getId());
                log.push_back(name + ":" + phase + "[" + ids + "]");
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        return listener;
    }

    // Sends one event with the given fingers (ids index `fingers`), as the view would.
    void send(Code code, std::vector<int> ids, const engine::Vec2& at = {}) {
        std::vector<engine::Touch*> touches;
        for (int id : ids) {
            // Each BEGAN makes a new Touch, so the start location is set afresh. Other phases need
            // the Touch left by an earlier BEGAN.
            if (code == Code::BEGAN) fingers[id] = engine::RefPtr<engine::Touch>(newTouch());
            fingers[id]->setTouchInfo(id, at, at);
            touches.push_back(fingers[id].get());
        }
        // The event is a local, so listeners may use it only during the dispatch.
        engine::EventTouch event;
        event.setEventCode(code);
        event.setTouches(touches);
        dispatcher->dispatchEvent(&event);
    }

    void tap(int id = 0) {
        send(Code::BEGAN, {id});
        send(Code::ENDED, {id});
    }

    engine::EventDispatcher* dispatcher = nullptr;
    engine::Node* root = nullptr;
    // Ids index this array directly, so they must be 0 to 3.
    engine::RefPtr<engine::Touch> fingers[4];
    Log log;

private:
    static engine::Touch* newTouch() {
        // The pool gives up the creation reference at its next drain; the RefPtr in `fingers`
        // keeps the touch after that.
        auto* touch = engine::autoreleased(new engine::Touch());
        return touch;
    }
};
