/*
 * Sends key events and named custom events through the dispatcher and checks their order,
 * consumption, removal, nesting and refused registrations. Key tests register listeners built by
 * `keyboard`, send with `key` and compare `log`; custom-event tests append to the same log from
 * lambdas of their own. Those lambdas capture by reference, which works because their events are
 * dispatched inside the test body, while its locals still exist.
 */
#include <gtest/gtest.h>

#include "EventTestBase.h"
#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Event;
using engine::EventCustom;
using engine::EventKeyboard;
using engine::EventListenerKeyboard;
using KeyCode = engine::EventKeyboard::KeyCode;

class KeyboardCustomEventTest : public EventTestBase {
protected:
    EventListenerKeyboard* keyboard(const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        // Entries carry the key's numeric value, so expectations build the same text with `id`
        // instead of spelling out numbers.
        listener->onKeyPressed = [this, name](KeyCode key, Event*) {
            log.push_back(name + ":down" + std::to_string(static_cast<int>(key)));
        };
        listener->onKeyReleased = [this, name](KeyCode key, Event*) {
            log.push_back(name + ":up" + std::to_string(static_cast<int>(key)));
        };
        return listener;
    }

    void key(KeyCode code, bool pressed) {
        EventKeyboard event(code, pressed);
        dispatcher->dispatchEvent(&event);
    }

    static std::string id(KeyCode key) { return std::to_string(static_cast<int>(key)); }
};

TEST_F(KeyboardCustomEventTest, BackAndMenuKeysReachListenersInPriorityOrder) {
    engine::Node* node = addNode(root);
    // Registered as 1, node, -1 but heard as -1, node, 1: negative priorities come before
    // scene-graph listeners and positive ones after them.
    dispatcher->addEventListenerWithFixedPriority(keyboard("late"), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard("node"), node);
    dispatcher->addEventListenerWithFixedPriority(keyboard("early"), -1);
    key(KeyCode::KEY_BACK, true);
    key(KeyCode::KEY_MENU, false);
    const std::string back = id(KeyCode::KEY_BACK), menu = id(KeyCode::KEY_MENU);
    EXPECT_EQ(log, (Log{"early:down" + back, "node:down" + back, "late:down" + back,
                        "early:up" + menu, "node:up" + menu, "late:up" + menu}));
}

TEST_F(KeyboardCustomEventTest, AListenerMayConsumeTheBackKey) {
    auto* consumer = EventListenerKeyboard::create();
    consumer->onKeyReleased = [this](KeyCode key, Event* event) {
        // Returning without stopping the event lets other keys through, so KEY_ESCAPE still
        // reaches "later" while KEY_BACK ends here.
        if (key != KeyCode::KEY_BACK) return;
        log.emplace_back("consumed");
        event->stopPropagation();
    };
    dispatcher->addEventListenerWithFixedPriority(consumer, -1);
    dispatcher->addEventListenerWithFixedPriority(keyboard("later"), 1);
    key(KeyCode::KEY_BACK, false);
    key(KeyCode::KEY_ESCAPE, false);
    EXPECT_EQ(log, (Log{"consumed", "later:up" + id(KeyCode::KEY_ESCAPE)}));
}

TEST_F(KeyboardCustomEventTest, CustomEventsCarryUserDataToListenersOfTheirName) {
    int payload = 42;
    void* received = nullptr;
    dispatcher->addCustomEventListener("AsyncPreloadCompleteNotification", [&](EventCustom* event) {
        // The event hands over the sender's pointer itself, so the address is compared below, not
        // the number 42. The data must outlive the dispatch.
        received = event->getUserData();
        log.push_back(event->getEventName());
    });
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { log.emplace_back("other"); });
    dispatcher->dispatchCustomEvent("AsyncPreloadCompleteNotification", &payload);
    // A name without listeners is no error and leaves the log as it was.
    dispatcher->dispatchCustomEvent("nobody listens");
    EXPECT_EQ(received, &payload);
    EXPECT_EQ(log, (Log{"AsyncPreloadCompleteNotification"}));
}

TEST_F(KeyboardCustomEventTest, CustomListenersCanBeRemovedOneOrAllByName) {
    engine::EventListenerCustom* first =
        dispatcher->addCustomEventListener("ping", [&](EventCustom*) { log.emplace_back("1"); });
    dispatcher->addCustomEventListener("ping", [&](EventCustom*) { log.emplace_back("2"); });
    ASSERT_NE(first, nullptr);
    dispatcher->dispatchCustomEvent("ping");
    // The three dispatches log "1" and "2", then "2" alone, then nothing. Removing by pointer
    // takes one listener, removing by name takes the rest.
    dispatcher->removeEventListener(first);
    dispatcher->dispatchCustomEvent("ping");
    dispatcher->removeCustomEventListeners("ping");
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log{"1", "2", "2"}));
    EXPECT_FALSE(dispatcher->hasEventListener("ping"));
}

// "outer1" runs first and its nested dispatch completes "inner" before "outer2" gets its turn.
// "new" joins the outer group in the middle of that walk and must wait for a later "outer" event,
// so it is missing from the log.
TEST_F(KeyboardCustomEventTest, DispatchesMayNest) {
    dispatcher->addCustomEventListener("outer", [&](EventCustom*) {
        log.emplace_back("outer1");
        dispatcher->dispatchCustomEvent("inner");
        dispatcher->dispatchCustomEvent("outer-again-later");
    });
    dispatcher->addCustomEventListener("outer", [&](EventCustom*) { log.emplace_back("outer2"); });
    dispatcher->addCustomEventListener("inner", [&](EventCustom*) {
        log.emplace_back("inner");
        // Adds to the group the outer dispatch is walking.
        dispatcher->addCustomEventListener("outer", [&](EventCustom*) { log.emplace_back("new"); });
    });
    dispatcher->dispatchCustomEvent("outer");
    EXPECT_EQ(log, (Log{"outer1", "inner", "outer2"}));
}

TEST_F(KeyboardCustomEventTest, ReservedNamesAndEmptyCallbacksAreRefused) {
    LogCapture capture;
    EXPECT_EQ(
        dispatcher->addCustomEventListener(EventListenerKeyboard::LISTENER_ID, [](EventCustom*) {}),
        nullptr);
    EXPECT_EQ(dispatcher->addCustomEventListener("empty", nullptr), nullptr);
    dispatcher->addEventListenerWithFixedPriority(EventListenerKeyboard::create(), 1);
    // One error line for each refusal: the reserved name, the null callback and the keyboard
    // listener with no callback set.
    EXPECT_EQ(capture.errors().size(), 3u);
    key(KeyCode::KEY_BACK, true);  // must not reach a custom listener as a key event
}

TEST_F(KeyboardCustomEventTest, RemoveAllEventListenersLeavesNothing) {
    dispatcher->addEventListenerWithFixedPriority(keyboard("k"), 1);
    dispatcher->addCustomEventListener("c", [&](EventCustom*) { log.emplace_back("c"); });
    // Together with the two above, this covers fixed-priority, custom and scene-graph
    // registration; one event of each kind follows, and none may be heard.
    dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("t"), addNode(root));
    dispatcher->removeAllEventListeners();
    key(KeyCode::KEY_MENU, true);
    dispatcher->dispatchCustomEvent("c");
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyboardCustomEventTest, ClonedListenersShareCallbacksButNotRegistration) {
    EventListenerKeyboard* original = keyboard("k");
    dispatcher->addEventListenerWithFixedPriority(original, 1);
    auto* copy = original->clone();
    // A listener that is already registered would be refused, so the copy must start out
    // unregistered to be added at priority 2. Both log as "k" because the copied callback keeps
    // the captured name.
    EXPECT_FALSE(copy->isRegistered());
    dispatcher->addEventListenerWithFixedPriority(copy, 2);
    key(KeyCode::KEY_F1, true);
    EXPECT_EQ(log, (Log{"k:down" + id(KeyCode::KEY_F1), "k:down" + id(KeyCode::KEY_F1)}));
}

}  // namespace
