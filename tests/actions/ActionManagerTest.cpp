// The action manager: ordering, retaining, removal while updating, pausing, tags.
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "tests/actions/ActionTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {
namespace {

using ActionManagerTest = ActionTest;

// A node that reports its destruction.
class ProbeNode : public Node {
public:
    // The flag must outlive the node, because the destructor writes through this pointer.
    static ProbeNode* create(bool* destroyed) {
        auto* node = engine::autoreleased(new ProbeNode());
        node->_destroyed = destroyed;
        return node;
    }
    ~ProbeNode() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

TEST_F(ActionManagerTest, ActionsOfATargetRunInTheOrderAdded) {
    std::string order;
    // Instant actions finish in the frame that first steps them, so one frame is enough for all
    // three.
    for (char c : std::string("abc")) run(CallFunc::create([&order, c] { order += c; }));
    frames(1);
    EXPECT_EQ(order, "abc");
}

TEST_F(ActionManagerTest, RetainsActionAndTargetWhileRunning) {
    bool destroyed = false;
    Node* probe = ProbeNode::create(&destroyed);
    // A move of 0.1 s takes six frames of 1/60 s, so after five it has covered 5/6 of its one
    // unit.
    auto* move = MoveBy::create(0.1f, {1, 0});
    unsigned int actionRefs = move->getReferenceCount();
    run(move, probe);
    EXPECT_EQ(move->getReferenceCount(), actionRefs + 1);
    // From here the manager holds the only references, so the probe may be read below only because
    // its action is still running.
    AutoreleasePool::getInstance().clear();  // the test's own references go
    frames(5);
    EXPECT_FALSE(destroyed);
    EXPECT_NEAR(probe->getPositionX(), 5.0f / 6.0f, 1e-5f);
    // The sixth frame ends the move, and the manager lets go of both action and target.
    frames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, DoneActionsAreStoppedAndRemoved) {
    node->setVisible(true);
    // A blink of 0.25 s lasts 15 frames. After four the node is hidden, and the eleven that follow
    // bring it to its end.
    auto* blink = Blink::create(0.25f, 1);
    run(blink);
    frames(4);
    EXPECT_FALSE(node->isVisible());
    frames(11);
    EXPECT_TRUE(node->isVisible());
    // Stopping an action clears its target, which tells a stopped action from one that merely ran
    // out.
    EXPECT_EQ(blink->getTarget(), nullptr);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionRemovingALaterActionKeepsItFromStepping) {
    auto* later = MoveBy::create(1.0f, {60, 0});
    // Added first, so it steps first and removes `later` before that has its turn in the same
    // frame. Even one step would have moved the node by a unit, hence the exact comparison with
    // zero.
    run(CallFunc::create([&] { manager().removeAction(later); }));
    run(later);
    frames(2);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(later->getTarget(), nullptr);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 0u);
}

TEST_F(ActionManagerTest, ActionCanRemoveItselfWhileItSteps) {
    int calls = 0;
    // Declared before it is assigned because the lambda refers to it; the call runs only in
    // `frames`, when the pointer is set.
    RepeatForever* forever = nullptr;
    forever = RepeatForever::create(CallFunc::create([&] {
        ++calls;
        manager().removeAction(forever);
    }));
    run(forever);
    // A forever repeated call would fire again in later frames, so a count of one after three
    // frames shows that the removal held.
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionRemovedWhileItStepsLivesUntilTheUpdateEnds) {
    // Destroyed with the call's function, so with the action.
    struct Sentinel {
        bool* destroyed;
        ~Sentinel() { *destroyed = true; }
    };
    bool destroyed = false;
    bool aliveAfterRemoval = false;
    std::shared_ptr<Sentinel> sentinel(new Sentinel{&destroyed});
    RepeatForever* forever = nullptr;
    // The lambda copies the shared pointer, so the sentinel lives as long as the function stored
    // in the action.
    forever = RepeatForever::create(CallFunc::create([&, sentinel] {
        manager().removeAction(forever);
        aliveAfterRemoval = !destroyed;
    }));
    // With the test's own pointer gone and the pool drained below, the running action is the
    // sentinel's last owner and the manager the action's. The flag therefore shows when the action
    // itself is freed.
    sentinel.reset();
    run(forever);
    AutoreleasePool::getInstance().clear();
    frames(1);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed) << "released once the update ended";
}

TEST_F(ActionManagerTest, ActionAddedDuringUpdateStepsFromTheNextFrame) {
    auto* added = MoveBy::create(1.0f, {60, 0});
    // The new action joins the same target in the middle of its update. The call is finished and
    // removed after that frame, which leaves a count of one.
    run(CallFunc::create([&] { run(added); }));
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 1u);
    // The first step of a 60 unit move over one second covers 60 / 60 = 1 unit.
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
}

TEST_F(ActionManagerTest, RemoveAllActionsDuringUpdateStopsEveryTarget) {
    Node* other = Node::create();
    // The call sits on `node`, which was added before `other`, so the removal comes before the
    // second target's turn.
    run(CallFunc::create([&] { manager().removeAllActions(); }));
    run(MoveBy::create(1.0f, {60, 0}), other);
    frames(2);
    EXPECT_EQ(other->getPositionX(), 0.0f);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PausedTargetHoldsItsActionsUntilResumed) {
    Node* other = Node::create();
    run(MoveBy::create(1.0f, {60, 0}));
    run(MoveBy::create(1.0f, {60, 0}), other);
    // Both moves cover one unit per frame: 30 each here, then only `other` goes on to 45 while
    // `node` is paused.
    frames(30);
    manager().pauseTarget(node);
    EXPECT_TRUE(manager().isTargetPaused(node));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(other->getPositionX(), 45.0f, 1e-3f);
    manager().resumeTarget(node);
    // The paused frames do not count, so 30 more complete the 60 frame move. A finished move lands
    // on its exact end, which allows the strict comparison.
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, ActionsAddedPausedWaitForResume) {
    // Keeps another target running, so the sleeper's standing still is due to its own paused
    // state.
    run(MoveBy::create(1.0f, {60, 0}));
    Node* sleeper = Node::create();
    // The last argument adds the target paused; `run` passes false here.
    manager().addAction(MoveBy::create(1.0f, {60, 0}), sleeper, true);
    frames(10);
    EXPECT_EQ(sleeper->getPositionX(), 0.0f);
    manager().resumeTarget(sleeper);
    frames(10);
    EXPECT_NEAR(sleeper->getPositionX(), 10.0f, 1e-3f);
}

TEST_F(ActionManagerTest, QueriesAndRemovalByTag) {
    auto tagged = [](int tag) {
        auto* delay = DelayTime::create(10.0f);
        delay->setTag(tag);
        return delay;
    };
    // Tags are added in the order 7, 7, 8, 7, and a lookup by tag gives the earliest match.
    Action* first7 = tagged(7);
    run(first7);
    run(tagged(7));
    run(tagged(8));
    run(tagged(7));
    EXPECT_EQ(manager().getActionByTag(7, node), first7);
    EXPECT_EQ(manager().getActionByTag(9, node), nullptr);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 4u);

    // Takes away only the first match, so four actions become three and a different one now
    // answers to tag 7.
    manager().removeActionByTag(7, node);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 3u);
    EXPECT_NE(manager().getActionByTag(7, node), first7);

    // Removes the two remaining sevens and leaves the eight.
    manager().removeAllActionsByTag(7, node);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 1u);
    EXPECT_NE(manager().getActionByTag(8, node), nullptr);
    // A node the manager has no actions for gives null as well.
    EXPECT_EQ(manager().getActionByTag(8, Node::create()), nullptr);
}

TEST_F(ActionManagerTest, BadRequestsAreLoggedAndIgnored) {
    LogCapture log;
    auto* move = MoveBy::create(1.0f, {1, 0});
    manager().addAction(nullptr, node, false);
    manager().addAction(move, nullptr, false);
    run(move);
    run(move);
    EXPECT_EQ(manager().getActionByTag(Action::INVALID_TAG, node), nullptr);
    manager().removeActionByTag(Action::INVALID_TAG, node);
    // The five errors are the null action, the null target, the second `run` of the same move, and
    // the lookup and the removal with the invalid tag.
    EXPECT_EQ(log.errors().size(), 5u);
    EXPECT_EQ(manager().getNumberOfRunningActionsInTarget(node), 1u);
    // The one valid action must still step after the refused requests.
    manager().update(kFrame);
}

TEST_F(ActionManagerTest, TargetRemovedAndCleanedUpByItsOwnActionSurvivesTheStep) {
    bool destroyed = false;
    Node* parent = Node::create();
    // The parent needs a reference of its own, because draining the pool drops the one from
    // `create`.
    parent->retain();
    Node* child = ProbeNode::create(&destroyed);
    parent->addChild(child);
    bool ranAfterRemoval = false;
    bool aliveDuringStep = false;
    run(Sequence::create(CallFuncN::create([&](Node* target) {
                             // Leaving the parent with cleanup drops the parent's reference and
                             // the child's actions while one of them is stepping, so the manager
                             // has to hold the target until the update ends.
                             target->removeFromParentAndCleanup(true);
                             aliveDuringStep = !destroyed;
                         }),
                         CallFunc::create([&] { ranAfterRemoval = true; })),
        child);
    // A second action on the same target, which must be dropped along with the rest of the
    // sequence; either one running would set the flag.
    run(CallFunc::create([&] { ranAfterRemoval = true; }), child);
    AutoreleasePool::getInstance().clear();
    frames(1);
    EXPECT_TRUE(aliveDuringStep);
    EXPECT_FALSE(ranAfterRemoval);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 0u);
    parent->release();
}

TEST_F(ActionManagerTest, RemoveSelfLeavesTheParentAfterTheActionsBeforeIt) {
    bool destroyed = false;
    Node* parent = Node::create();
    parent->retain();
    Node* child = ProbeNode::create(&destroyed);
    parent->addChild(child);
    run(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create()), child);
    AutoreleasePool::getInstance().clear();
    // The fade takes six frames, so the child is still attached after five. The sixth ends the
    // fade and runs the removal in the same step.
    frames(5);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    frames(1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(destroyed);
    parent->release();
}

TEST_F(ActionManagerTest, NodeApiReachesTheManager) {
    auto* move = MoveBy::create(1.0f, {60, 0});
    move->setTag(5);
    // No frame is run in this test: the counts change as soon as the action is started or stopped.
    node->runAction(move);
    EXPECT_EQ(node->getActionByTag(5), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, SteadyUpdateAllocatesNothing) {
    if (!AllocationCounter::isCounting())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";
    std::vector<Node*> nodes;
    for (int i = 0; i < 50; ++i) {
        Node* target = Node::create();
        nodes.push_back(target);
        // One round of the sequence is 0.5 + 0.5 + 0.1 = 1.1 s, or 66 frames, and one rotation 0.3
        // s, or 18 frames.
        auto* there = MoveBy::create(0.5f, {10, 0});
        run(RepeatForever::create(
                Sequence::create(there, there->reverse(), DelayTime::create(0.1f))),
            target);
        run(RepeatForever::create(EaseSineInOut::create(RotateBy::create(0.3f, 30))), target);
    }
    // Lets whatever is allocated in the first steps happen before the count is taken.
    frames(2);
    const size_t before = AllocationCounter::count();
    // Long enough for every repeated action to wrap at least once, so restarting a round is
    // measured too. Two actions on each of 50 nodes make the 100 expected below.
    frames(120);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(manager().getNumberOfRunningActions(), 100u);
}

}  // namespace
}  // namespace engine::testing
