/*
 * Checks what happens to a node as it starts running, stops and is destroyed: the order of its
 * callbacks, and whether schedules, updates and actions follow its state. The fixture sets a root
 * running by hand, so adding a child to it enters the child's subtree and removing it makes that
 * subtree exit. Time moves only when a test calls frame, which steps the director's scheduler by a
 * chosen dt. Tests then compare the log, a call counter or a position.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RecordingNode.h"
#include "SceneTestBase.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using engine::Director;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

using Log = std::vector<std::string>;

class NodeLifecycleTest : public SceneTestBase {
protected:
    void SetUp() override {
        SceneTestBase::SetUp();
        // Held here too, so tests may drain the pool.
        root = RecordingNode::create("root", &log);
        // Paired with the release in TearDown.
        root->retain();
        // These two calls bring root to the state of a node in a fully shown scene. Their log
        // lines are then dropped, so tests start from an empty log.
        root->onEnter();
        root->onEnterTransitionDidFinish();
        log.clear();
    }

    // Undoes SetUp in reverse. Root must exit while it is still alive, so onExit comes before the
    // release, and the base class goes last.
    void TearDown() override {
        if (root->isRunning()) root->onExit();
        root->release();
        SceneTestBase::TearDown();
    }

    // A child "c" with a grandchild "g".
    RecordingNode* makeFamily() {
        // c is not running when g joins it, so building the family logs nothing. Only the pool
        // holds the result until a test adds it or takes a handle.
        RecordingNode* child = RecordingNode::create("c", &log);
        child->addChild(RecordingNode::create("g", &log));
        return child;
    }

    // Passes dt straight to the scheduler, so results depend on the numbers a test gives and not
    // on real time.
    void frame(float dt = 1.0f / 60.0f) { Director::getInstance()->getScheduler()->update(dt); }

    Log log;
    RecordingNode* root = nullptr;
};

// Two full passes over the subtree, parent before child in both: enterDone:c has to wait until g
// has entered too.
TEST_F(NodeLifecycleTest, AddingToARunningParentEntersTheSubtree) {
    RecordingNode* child = makeFamily();
    EXPECT_FALSE(child->isRunning());
    root->addChild(child);
    EXPECT_EQ(log, (Log{"enter:c", "enter:g", "enterDone:c", "enterDone:g"}));
    EXPECT_TRUE(child->isRunning());
    EXPECT_TRUE(child->getChildren()[0]->isRunning());
}

TEST_F(NodeLifecycleTest, AddingToAStoppedParentEntersNothing) {
    Node* stopped = Node::create();
    stopped->addChild(makeFamily());
    EXPECT_TRUE(log.empty());
}

// The cleanup flag goes to removeChild unchanged; expected lists what is logged by the removal
// alone.
struct RemovalCase {
    const char* name;
    bool cleanup;
    Log expected;
};

// Parameterised tests print the case by its name.
void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeRemovalTest : public NodeLifecycleTest,
                        public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(NodeRemovalTest, ExitsChildrenAfterTheirParentThenCleansUp) {
    RefPtr<RecordingNode> child = makeFamily();
    root->addChild(child.get());
    // Drops the lines logged by entering, which would otherwise come before the expected ones.
    log.clear();
    root->removeChild(child.get(), GetParam().cleanup);
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getParent(), nullptr);
}

// Both cases share the same four exit lines. The flag decides only whether the cleanup pass
// follows.
INSTANTIATE_TEST_SUITE_P(
    Cleanup, NodeRemovalTest,
    ::testing::Values(
        RemovalCase{"WithCleanup",
                    true,
                    {"exitStart:c", "exitStart:g", "exit:c", "exit:g", "cleanup:c", "cleanup:g"}},
        RemovalCase{"WithoutCleanup", false, {"exitStart:c", "exitStart:g", "exit:c", "exit:g"}}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

// Unlike the passes over one subtree, siblings are handled one by one: a goes through exitStart,
// exit and cleanup before b starts. Cleanup happens although no flag is passed.
TEST_F(NodeLifecycleTest, RemoveAllChildrenExitsEach) {
    root->addChild(RecordingNode::create("a", &log));
    root->addChild(RecordingNode::create("b", &log));
    log.clear();
    root->removeAllChildren();
    EXPECT_EQ(log,
              (Log{"exitStart:a", "exit:a", "cleanup:a", "exitStart:b", "exit:b", "cleanup:b"}));
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

// Removes a sibling (and itself) while exiting; the parent's pass must survive both.
class SelfRemovingNode : public Node {
public:
    static SelfRemovingNode* create() {
        auto* node = engine::autoreleased(new SelfRemovingNode());
        return node;
    }
    void onExit() override {
        // The base call comes first, so the node has already stopped running when it is taken out
        // of its parent.
        Node::onExit();
        if (victim) victim->removeFromParent();
        removeFromParent();
    }
    // Borrowed, not owned. When null, the node removes just itself.
    Node* victim = nullptr;
};

TEST_F(NodeLifecycleTest, ChildrenMayRemoveSiblingsWhileTheParentExits) {
    Node* parent = Node::create();
    SelfRemovingNode* remover = SelfRemovingNode::create();
    Node* victim = Node::create();
    remover->victim = victim;
    // The remover goes in first, so the victim is still waiting for its turn in the parent's exit
    // pass when it is taken out. It must end up stopped all the same.
    parent->addChild(remover);
    parent->addChild(victim);
    root->addChild(parent);
    root->removeChild(parent);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(victim->isRunning());
}

// A schedule made on a stopped node is kept but paused. Removal without cleanup pauses it again
// and adding the node back resumes it, so the count goes 0, 1, 1, 2. Removal with cleanup drops
// it, and with it the callback that refers to the local counter.
TEST_F(NodeLifecycleTest, SchedulesRunOnlyWhileTheNodeRuns) {
    RefPtr<Node> node = Node::create();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick");
    frame();
    EXPECT_EQ(calls, 0);  // not running yet

    root->addChild(node.get());
    frame();
    EXPECT_EQ(calls, 1);

    root->removeChild(node.get(), false);
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(node->isScheduled("tick"));

    root->addChild(node.get());
    frame();
    EXPECT_EQ(calls, 2);

    root->removeChild(node.get(), true);
    EXPECT_FALSE(node->isScheduled("tick"));
}

class UpdatingNode : public Node {
public:
    static UpdatingNode* create() {
        auto* node = engine::autoreleased(new UpdatingNode());
        return node;
    }
    // Sums dt rather than counting calls, so the total tells which frames got through.
    void update(float dt) override { elapsed += dt; }
    float elapsed = 0.0f;
};

TEST_F(NodeLifecycleTest, UpdateFollowsPauseAndResume) {
    UpdatingNode* node = UpdatingNode::create();
    root->addChild(node);
    node->scheduleUpdate();
    frame(0.5f);
    node->pause();
    frame(0.5f);
    node->resume();
    frame(0.25f);
    // 0.5 + 0.25; the half second spent paused is not made up for after resume.
    EXPECT_FLOAT_EQ(node->elapsed, 0.75f);
    node->unscheduleUpdate();
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->elapsed, 0.75f);
}

TEST_F(NodeLifecycleTest, ScheduleOnceFiresOnceAfterItsDelay) {
    root->addChild(Node::create());
    Node* node = root->getChildren()[0];
    std::vector<float> calls;
    node->scheduleOnce([&](float dt) { calls.push_back(dt); }, 0.5f, "once");
    // Ten frames make one second, twice the delay, which leaves room for a wrong second call to
    // show up.
    for (int i = 0; i < 10; ++i) frame(0.1f);
    ASSERT_EQ(calls.size(), 1u);
    // The callback gets the whole time waited, about 0.5, not the 0.1 of the last frame.
    EXPECT_NEAR(calls[0], 0.5f, 1e-5f);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(NodeLifecycleTest, ActionsRunOnlyWhileTheNodeRuns) {
    RefPtr<Node> node = Node::create();
    node->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));
    // A paused action still counts as running here.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);  // started paused: the node is not running

    root->addChild(node.get());
    frame(0.25f);
    frame(0.25f);
    // Only a place strictly between start and end is asked for, so the test does not fix how far
    // the first frame moves the node. The value is kept to prove that later frames leave it alone.
    float halfway = node->getPositionX();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 100.0f);

    root->removeChild(node.get(), false);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), halfway);

    root->addChild(node.get());
    // The parent is running now, so it is the explicit pause alone that holds the action.
    node->pause();
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), halfway);
    node->resume();
    // Two full seconds are more than the rest of the one-second move needs. The finished action
    // then leaves the count by itself.
    frame(1.0f);
    frame(1.0f);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));
    root->removeChild(node.get(), true);  // cleanup stops the action
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeLifecycleTest, DestroyedNodeLeavesNothingScheduled) {
    engine::Scheduler* scheduler = Director::getInstance()->getScheduler();
    Node* node = Node::create();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "tick");
    root->addChild(node);
    root->removeChild(node, /*cleanup=*/false);  // still scheduled, paused
    EXPECT_TRUE(scheduler->isScheduled("tick", node));
    // The parent has let go and the schedule does not keep the node alive, so the pool held the
    // last reference. From here node serves only as a key for the lookup and must not be
    // dereferenced. Root survives because SetUp retained it.
    engine::AutoreleasePool::getInstance().clear();  // the node goes
    EXPECT_FALSE(scheduler->isScheduled("tick", node));
    frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeLifecycleTest, RunActionRefusesNull) {
    EXPECT_EQ(root->runAction(nullptr), nullptr);
}

}  // namespace
