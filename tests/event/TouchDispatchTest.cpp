/*
 * Pins down who hears a touch, in what order and for how long. Tests register listeners at fixed
 * priorities or on the nodes of a small tree, send finger phases through the base class and
 * compare the log. One-by-one listeners decide in onTouchBegan whether they claim a finger, and
 * only a claim brings them its later phases; a swallowing claim also hides the finger from
 * listeners further on. The later tests change listeners, nodes and priorities between events or
 * inside callbacks, and check that order and claims follow.
 */
#include <gtest/gtest.h>

#include "EventTestBase.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Event;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;

class TouchDispatchTest : public EventTestBase {
protected:
    // Scene graph: A (z 0) with child C (z -1); B (z 1) with child D (z 0).
    // Drawn C, A, B, D, so they hear D, B, A, C.
    void buildTree() {
        a = addNode(root, 0);
        b = addNode(root, 1);
        c = addNode(a, -1);
        d = addNode(b, 0);
    }

    void addSceneGraph(const std::string& name, Node* node, bool claims = true,
                       bool swallows = false) {
        // Returns nothing, so tests that must inspect or remove the listener afterwards register
        // it themselves.
        dispatcher->addEventListenerWithSceneGraphPriority(oneByOne(name, claims, swallows), node);
    }

    // These stay null until buildTree runs; the tree holds the nodes.
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* d = nullptr;
};

// Registration is shuffled, so the order heard can come only from the priorities: -10 and -1, then
// the tree from top to bottom, then 1 and 5. All claim but none swallows, so each one hears the
// began.
TEST_F(TouchDispatchTest, FixedNegativeThenTopmostNodeFirstThenFixedPositive) {
    buildTree();
    dispatcher->addEventListenerWithFixedPriority(oneByOne("f5"), 5);
    addSceneGraph("A", a);
    dispatcher->addEventListenerWithFixedPriority(oneByOne("f-1"), -1);
    addSceneGraph("C", c);
    dispatcher->addEventListenerWithFixedPriority(oneByOne("f1"), 1);
    addSceneGraph("D", d);
    dispatcher->addEventListenerWithFixedPriority(oneByOne("f-10"), -10);
    addSceneGraph("B", b);

    send(Code::BEGAN, {0});
    EXPECT_EQ(log, (Log{"f-10:began0", "f-1:began0", "D:began0", "B:began0", "A:began0", "C:began0",
                        "f1:began0", "f5:began0"}));
}

TEST_F(TouchDispatchTest, GlobalZOrderComesBeforeTheTreeOrder) {
    buildTree();
    addSceneGraph("A", a);
    addSceneGraph("B", b);
    addSceneGraph("C", c);
    addSceneGraph("D", d);
    // A at 1 now comes first and D at -1 last, although D is topmost in the tree. B and C share 0
    // and keep their tree order between them.
    a->setGlobalZOrder(1.0f);
    d->setGlobalZOrder(-1.0f);
    send(Code::BEGAN, {0});
    EXPECT_EQ(log, (Log{"A:began0", "B:began0", "C:began0", "D:began0"}));
}

TEST_F(TouchDispatchTest, ReorderingNodesReordersListeners) {
    buildTree();
    addSceneGraph("A", a);
    addSceneGraph("B", b);
    // The change comes after registration, so an order worked out earlier must not be reused for
    // the next event.
    a->setLocalZOrder(2);  // A now drawn over B
    send(Code::BEGAN, {0});
    EXPECT_EQ(log, (Log{"A:began0", "B:began0"}));
}

TEST_F(TouchDispatchTest, ListenersOfOneNodeKeepTheirOrder) {
    buildTree();
    addSceneGraph("A1", a);
    addSceneGraph("A2", a);
    send(Code::BEGAN, {0});
    EXPECT_EQ(log, (Log{"A1:began0", "A2:began0"}));
}

// D is asked first and refuses, so its swallow flag has no effect. B then claims and swallows,
// which keeps both phases from A and even from the all-at-once listener.
TEST_F(TouchDispatchTest, SwallowingClaimHidesTheTouchFromLaterListeners) {
    buildTree();
    addSceneGraph("A", a);
    addSceneGraph("B", b, /*claims=*/true, /*swallows=*/true);
    addSceneGraph("D", d, /*claims=*/false, /*swallows=*/true);  // refuses: swallows nothing
    dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), 1);
    tap();
    EXPECT_EQ(log, (Log{"D:began0", "B:began0", "B:ended0"}));
}

TEST_F(TouchDispatchTest, OnlyClaimedTouchesMoveAndEnd) {
    buildTree();
    addSceneGraph("B", b, /*claims=*/false);
    addSceneGraph("A", a, /*claims=*/true);
    send(Code::BEGAN, {0});
    // B heard the began but refused it, so from here on only A is called. The cancel ends A's
    // claim, and the second move finds nobody.
    send(Code::MOVED, {0});
    send(Code::CANCELLED, {0});
    send(Code::MOVED, {0});  // after the end: claimed by no one
    EXPECT_EQ(log, (Log{"B:began0", "A:began0", "A:moved0", "A:cancelled0"}));
}

TEST_F(TouchDispatchTest, OneByOneListenersHearEachTouchBeforeAllAtOnce) {
    // The kind of listener outranks its priority: "all" at -5 still waits for "one" at 5. It then
    // gets both fingers in a single call.
    dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), -5);
    dispatcher->addEventListenerWithFixedPriority(oneByOne("one"), 5);
    send(Code::BEGAN, {0, 1});
    EXPECT_EQ(log, (Log{"one:began0", "one:began1", "all:began[01]"}));
}

TEST_F(TouchDispatchTest, TwoFingersAreClaimedSeparately) {
    auto* left = EventListenerTouchOneByOne::create();
    left->setSwallowTouches(true);
    // The position is tested only at the start of a touch. Finger 0 begins at x 50 and is claimed,
    // finger 1 at 150 is not.
    left->onTouchBegan = [](Touch* touch, Event*) { return touch->getLocation().x < 100; };
    left->onTouchMoved = [this](Touch* touch, Event*) {
        log.push_back("left:moved" + std::to_string(touch->getId()));
    };
    dispatcher->addEventListenerWithFixedPriority(left, -1);
    dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), 1);

    send(Code::BEGAN, {0}, Vec2(50, 0));
    send(Code::BEGAN, {1}, Vec2(150, 0));
    // Drops the began entry that "all" logged for finger 1.
    log.clear();
    // Both fingers are now at x 120, past the limit of 100, yet finger 0 stays with `left` because
    // its claim was settled at the start. It is swallowed, so "all" gets finger 1 alone.
    send(Code::MOVED, {0, 1}, Vec2(120, 0));
    EXPECT_EQ(log, (Log{"left:moved0", "all:moved[1]"}));
    EXPECT_EQ(left->getClaimedTouchCount(), 1u);
    send(Code::ENDED, {0, 1});
    EXPECT_EQ(left->getClaimedTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, ListenersOfStoppedNodesArePaused) {
    // A node that was never entered is not running, and its children are not either, so the
    // listener on `node` starts out paused. Adding `detached` to the running root enters both
    // nodes and wakes the listener.
    Node* detached = Node::create();
    Node* node = addNode(detached);
    addSceneGraph("N", node);
    tap();
    EXPECT_TRUE(log.empty());

    root->addChild(detached);
    tap();
    EXPECT_EQ(log, (Log{"N:began0", "N:ended0"}));

    log.clear();
    // Pausing the node silences its listener without removing it, so resume is enough to hear taps
    // again.
    node->pause();
    tap();
    EXPECT_TRUE(log.empty());
    node->resume();
    tap();
    EXPECT_EQ(log, (Log{"N:began0", "N:ended0"}));
}

TEST_F(TouchDispatchTest, ClaimIsDroppedWhenTheNodeLeavesMidTouch) {
    Node* node = addNode(root);
    EventListenerTouchOneByOne* listener = oneByOne("N");
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    send(Code::BEGAN, {0});
    EXPECT_EQ(listener->getClaimedTouchCount(), 1u);
    // The finger is still down when the node goes. Its claim must go too, or the ENDED would be
    // delivered to a listener whose node has left the tree.
    root->removeChild(node, false);
    send(Code::ENDED, {0});
    EXPECT_EQ(log, (Log{"N:began0"}));
    EXPECT_EQ(listener->getClaimedTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    EventListenerTouchOneByOne* second = oneByOne("second");
    auto* first = EventListenerTouchOneByOne::create();
    // Returns true after removing itself, so the dispatcher must not record a claim for a listener
    // that is no longer registered. `second` is still waiting in the same walk and has to be
    // skipped. The two taps send four events, yet only the first BEGAN leaves an entry.
    first->onTouchBegan = [&, first](Touch*, Event*) {
        log.emplace_back("first");
        dispatcher->removeEventListener(second);
        dispatcher->removeEventListener(first);  // itself, while inside its own callback
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(first, 1);
    dispatcher->addEventListenerWithFixedPriority(second, 2);
    tap();
    tap();
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_FALSE(first->isRegistered());
    EXPECT_EQ(first->getClaimedTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, ListenerAddedDuringDispatchHearsTheNextEvent) {
    auto* adder = EventListenerTouchOneByOne::create();
    adder->onTouchBegan = [&](Touch*, Event*) {
        log.emplace_back("adder");
        // The size is 1 only on the first call, so "late" is added once. It misses the event being
        // dispatched, hears finger 1 and is not added again when the size reaches 2.
        if (log.size() == 1) dispatcher->addEventListenerWithFixedPriority(oneByOne("late"), 2);
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(adder, 1);
    send(Code::BEGAN, {0});
    EXPECT_EQ(log, (Log{"adder"}));
    send(Code::BEGAN, {1});
    EXPECT_EQ(log, (Log{"adder", "adder", "late:began1"}));
}

TEST_F(TouchDispatchTest, NodeDeletedInsideItsOwnCallbackIsSafe) {
    Node* node = addNode(root);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&, node](Touch*, Event*) {
        node->removeFromParent();  // the last reference goes at the next pool drain
        // The drain destroys the node while its listener's callback is still running. The next
        // line reads the closure again, so the dispatcher has to keep the listener alive until the
        // callback returns. Neither the ENDED nor the second tap finds a listener afterwards.
        engine::AutoreleasePool::getInstance().clear();
        log.emplace_back("removed");
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    tap();
    tap();
    EXPECT_EQ(log, (Log{"removed"}));
}

TEST_F(TouchDispatchTest, RemovingForATargetCanReachItsChildren) {
    buildTree();
    addSceneGraph("A", a);
    addSceneGraph("C", c);
    addSceneGraph("B", b);
    // Without recursion only A's own listener goes. C is a child of A and keeps its listener,
    // still heard after B.
    dispatcher->removeEventListenersForTarget(a, /*recursive=*/false);
    tap();
    EXPECT_EQ(log, (Log{"B:began0", "C:began0", "B:ended0", "C:ended0"}));

    log.clear();
    // Puts A's listener back, so the recursive call has both A and C to remove.
    addSceneGraph("A", a);
    dispatcher->removeEventListenersForTarget(a, /*recursive=*/true);
    tap();
    EXPECT_EQ(log, (Log{"B:began0", "B:ended0"}));
}

TEST_F(TouchDispatchTest, CleanupAndDestructionRemoveTheNodesListeners) {
    buildTree();
    addSceneGraph("A", a);
    addSceneGraph("B", b);
    // Cleanup drops B's listener for good: adding B to the tree again does not bring it back. That
    // must happen before the pool drain below, since the tree no longer holds B in between.
    root->removeChild(b, /*cleanup=*/true);
    root->addChild(b);
    root->removeChild(a);
    engine::AutoreleasePool::getInstance().clear();  // A is gone now
    tap();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(dispatcher->hasEventListener(EventListenerTouchOneByOne::LISTENER_ID));
}

TEST_F(TouchDispatchTest, DisabledListenersAndDispatcherStayQuiet) {
    EventListenerTouchOneByOne* listener = oneByOne("L");
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    // The first tap meets a disabled listener, the second a disabled dispatcher, and only the
    // third is heard. Neither switch unregisters the listener, so no new registration is needed.
    listener->setEnabled(false);
    tap();
    listener->setEnabled(true);
    dispatcher->setEnabled(false);
    tap();
    dispatcher->setEnabled(true);
    tap();
    EXPECT_EQ(log, (Log{"L:began0", "L:ended0"}));
}

TEST_F(TouchDispatchTest, StoppingTheEventStopsEveryLaterListener) {
    auto* stopper = EventListenerTouchOneByOne::create();
    stopper->onTouchBegan = [](Touch*, Event* event) {
        // Stopping covers the whole event, not one finger: "later" hears neither touch 0 nor touch
        // 1, and the all-at-once listener is not called either. No claim is needed for this, as
        // the false below shows.
        event->stopPropagation();
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(stopper, -1);
    dispatcher->addEventListenerWithFixedPriority(oneByOne("later"), 1);
    dispatcher->addEventListenerWithFixedPriority(allAtOnce("all"), 1);
    send(Code::BEGAN, {0, 1});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, BadRegistrationsAreRefusedWithALogLine) {
    LogCapture capture;
    EventListenerTouchOneByOne* listener = oneByOne("L");
    // Fixed priority 0 is refused, and the listener stays free to be registered at 1 on the next
    // line.
    dispatcher->addEventListenerWithFixedPriority(listener, 0);
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    dispatcher->addEventListenerWithFixedPriority(listener, 2);  // already registered
    dispatcher->addEventListenerWithSceneGraphPriority(oneByOne("N"), nullptr);
    dispatcher->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 1);
    dispatcher->addEventListenerWithFixedPriority(nullptr, 1);
    dispatcher->dispatchEvent(nullptr);
    // The six are priority 0, the second registration, the null node, the listener without
    // callbacks, the null listener and the null event. The tap then shows that "L" is registered
    // exactly once.
    EXPECT_EQ(capture.errors().size(), 6u);
    tap();
    EXPECT_EQ(log, (Log{"L:began0", "L:ended0"}));
}

TEST_F(TouchDispatchTest, CurrentTargetIsTheListenersNode) {
    Node* node = addNode(root);
    Node* seen = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event* event) {
        // The target is read inside the callback, while the dispatcher is serving this listener.
        seen = event->getCurrentTarget();
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    send(Code::BEGAN, {0});
    EXPECT_EQ(seen, node);
}

TEST_F(TouchDispatchTest, TouchKeepsItsStartAndPreviousLocations) {
    Touch touch;
    // The first call fixes the start location; each later one moves the current location to
    // previous. After the third call the start is (10, 20), the previous (15, 18) and the delta
    // (30 - 15, 10 - 18) = (15, -8).
    touch.setTouchInfo(3, Vec2(10, 20), Vec2(1, 2));
    touch.setTouchInfo(3, Vec2(15, 18), Vec2(3, 4));
    touch.setTouchInfo(3, Vec2(30, 10), Vec2(5, 6));
    EXPECT_EQ(touch.getId(), 3);
    EXPECT_EQ(touch.getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(touch.getPreviousLocation(), Vec2(15, 18));
    EXPECT_EQ(touch.getLocation(), Vec2(30, 10));
    EXPECT_EQ(touch.getDelta(), Vec2(15, -8));
    EXPECT_EQ(touch.getStartLocationInView(), Vec2(1, 2));
    EXPECT_EQ(touch.getLocationInView(), Vec2(5, 6));

    auto copy = engine::makeRef<engine::Touch>(touch);
    // The copy takes over the locations but counts its own references, starting from one.
    EXPECT_EQ(copy->getReferenceCount(), 1u);
    EXPECT_EQ(copy->getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(copy->getPreviousLocation(), Vec2(15, 18));
    EXPECT_EQ(copy->getLocation(), Vec2(30, 10));
}

TEST_F(TouchDispatchTest, FixedPriorityCanChangeWhileAFingerIsClaimed) {
    EventListenerTouchOneByOne* mover = oneByOne("mover");
    dispatcher->addEventListenerWithFixedPriority(mover, 1);
    dispatcher->addEventListenerWithFixedPriority(oneByOne("stay"), 2);
    send(Code::BEGAN, {0});
    // The change reorders the listeners while both hold the finger. The claims survive it, so
    // "stay" at 2 now hears the end before "mover" at 3.
    dispatcher->setPriority(mover, 3);
    send(Code::ENDED, {0});
    EXPECT_EQ(log, (Log{"mover:began0", "stay:began0", "stay:ended0", "mover:ended0"}));

    // A scene-graph listener keeps following its node.
    Node* node = addNode(root);
    EventListenerTouchOneByOne* onNode = oneByOne("node");
    dispatcher->addEventListenerWithSceneGraphPriority(onNode, node);
    dispatcher->setPriority(onNode, -1);
    // 0 marks a listener that is not on a fixed priority, so the -1 was not taken.
    EXPECT_EQ(onNode->getFixedPriority(), 0);
    EXPECT_EQ(onNode->getAssociatedNode(), node);
}

}  // namespace
