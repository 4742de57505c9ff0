// Copies land where the original lands; reverses bring the node back to where it started.
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "tests/actions/ActionTestSupport.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {
namespace {

using CopyReverseTest = ActionTest;

// The properties actions change.
struct NodeState {
    // applyTo writes all seven fields, so a node that an earlier case left moved, tinted or hidden
    // starts the next one from a known state. A property added here has to go into of(), applyTo()
    // and expectState() as well, or the tests will not notice when it goes wrong.
    Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    // Held as an int so that a failed comparison prints a number instead of a character. applyTo
    // narrows it to uint8_t, so values must stay within 0 to 255.
    int opacity = 255;
    Color3B color = Color3B::WHITE;
    bool visible = true;

    // The braces fill the fields by position, so the order of the getters must match the order in
    // which the fields are declared.
    static NodeState of(const Node* node) {
        return {node->getPosition(), node->getScaleX(), node->getScaleY(), node->getRotation(),
                node->getOpacity(),  node->getColor(),  node->isVisible()};
    }
    void applyTo(Node* node) const {
        node->setPosition(position);
        node->setScale(scaleX, scaleY);
        node->setRotation(rotation);
        node->setOpacity(static_cast<uint8_t>(opacity));
        node->setColor(color);
        node->setVisible(visible);
    }
};

// The label is attached to each check because one test body loops over the whole table, and a bare
// failure would not say which action broke. The checks are non-fatal, so one run reports all the
// properties that differ.
void expectState(const NodeState& actual, const NodeState& expected, const std::string& what) {
    // Positions, scales and angles are built up over many float steps and get a small tolerance.
    // Opacity, colour and visibility are discrete and must match exactly.
    constexpr float eps = 1e-3f;
    EXPECT_NEAR(actual.position.x, expected.position.x, eps) << what;
    EXPECT_NEAR(actual.position.y, expected.position.y, eps) << what;
    EXPECT_NEAR(actual.scaleX, expected.scaleX, eps) << what;
    EXPECT_NEAR(actual.scaleY, expected.scaleY, eps) << what;
    // Angles are compared as plain numbers, without wrapping. A node that comes back to -10
    // instead of 350 fails, although it looks the same on screen.
    EXPECT_NEAR(actual.rotation, expected.rotation, eps) << what;
    EXPECT_EQ(actual.opacity, expected.opacity) << what;
    EXPECT_EQ(actual.color, expected.color) << what;
    EXPECT_EQ(actual.visible, expected.visible) << what;
}

// Starts `action` on `node` and steps it at 60 fps until it is done (at most 10 s).
void runToEnd(Action* action, Node* node) {
    action->startWithTarget(node);
    // A half-second action needs about 30 of these steps. The cap keeps an action that never
    // finishes from hanging the test; such an action then fails the state check of the caller.
    for (int i = 0; i < 600; ++i) {
        action->step(kFrame);
        // The check follows the step, so even an instant action gets one step, which is where it
        // does its work.
        if (action->isDone()) break;
    }
    action->stop();
}

// One row of the table: an action, the state the node has before it, and the state it must have
// after it. make is a factory because every run needs a fresh action that has not been started.
struct Case {
    std::string name;
    std::function<Action*()> make;
    NodeState start;
    NodeState end;
};

// The fields not named here take their default initializers: scale 1, rotation 0, full opacity,
// white and visible.
NodeState at(float x, float y) {
    return {Vec2{x, y}};
}
// The state is taken by value, so changing it leaves the caller's copy, usually home, untouched
// for the other rows.
NodeState with(NodeState state, const std::function<void(NodeState&)>& change) {
    change(state);
    return state;
}

// Starts are chosen so that a mix-up shows. Home is (10, 20) rather than the origin, so a relative
// action treated as absolute lands in the wrong place, and the RotateTo row goes from 350 to 10,
// across the full turn.
std::vector<Case> cases() {
    NodeState home = at(10, 20);
    // Expected position of a relative action: moved(30, -20) is (40, 0).
    auto moved = [&](float dx, float dy) { return at(10 + dx, 20 + dy); };
    return {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {100, 50});
         },
         home, at(100, 50)},
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {30, -20});
         },
         home, moved(30, -20)},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2, 3); }, home,
         with(home, [](NodeState& s) { s.scaleX = 2, s.scaleY = 3; })},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2, 0.5f); },
         with(home, [](NodeState& s) { s.scaleX = 1.5f; }),
         with(home, [](NodeState& s) { s.scaleX = 3, s.scaleY = 0.5f; })},
        {"RotateTo", [] { return RotateTo::create(0.5f, 10); },
         with(home, [](NodeState& s) { s.rotation = 350; }),
         with(home, [](NodeState& s) { s.rotation = 10; })},
        {"RotateBy", [] { return RotateBy::create(0.5f, 90); }, home,
         with(home, [](NodeState& s) { s.rotation = 90; })},
        {"FadeTo", [] { return FadeTo::create(0.5f, 100); }, home,
         with(home, [](NodeState& s) { s.opacity = 100; })},
        {"FadeIn", [] { return FadeIn::create(0.5f); },
         with(home, [](NodeState& s) { s.opacity = 0; }), home},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, home,
         with(home, [](NodeState& s) { s.opacity = 0; })},
        {"TintTo", [] { return TintTo::create(0.5f, Color3B::RED); }, home,
         with(home, [](NodeState& s) { s.color = Color3B::RED; })},
        {"TintBy", [] { return TintBy::create(0.5f, -100, 50, 0); },
         with(home,
              [](NodeState& s) {
                  // The starting colour leaves room for the change, so no channel leaves the range
                  // 0 to 255 and the reverse can restore the exact value.
                  s.color = {200, 100, 50};
              }),
         with(home,
              [](NodeState& s) {
                  // 200 - 100 = 100, 100 + 50 = 150 and 50 + 0 = 50.
                  s.color = {100, 150, 50};
              })},
        {"DelayTime", [] { return DelayTime::create(0.5f); }, home, home},
        {"Place",
         [] {
             return Place::create({5, 6});
         },
         home, at(5, 6)},
        {"Show", [] { return Show::create(); }, with(home, [](NodeState& s) { s.visible = false; }),
         home},
        {"Hide", [] { return Hide::create(); }, home,
         with(home, [](NodeState& s) { s.visible = false; })},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, home,
         with(home, [](NodeState& s) { s.visible = false; })},
        {"BezierBy",
         [] {
             // The points are offsets from the start. The last one alone decides the landing, (10
             // + 40, 20 + 0) = (50, 20); the first two just bend the path.
             return BezierBy::create(0.5f, {{0, 50}, {40, 50}, {40, 0}});
         },
         home, moved(40, 0)},
        {"BezierTo",
         [] {
             // Here the points are absolute, so the node ends at (90, 0) wherever it started.
             return BezierTo::create(0.5f, {{0, 90}, {90, 90}, {90, 0}});
         },
         home, at(90, 0)},
        {"JumpBy",
         [] {
             // The hops shape the path but must leave nothing behind at the end: the node lands at
             // (70, 30), the start plus the offset.
             return JumpBy::create(0.5f, {60, 10}, 30, 3);
         },
         home, moved(60, 10)},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {0, 0}, 30, 2);
         },
         home, at(0, 0)},
        {"Blink", [] { return Blink::create(0.5f, 3); }, home, home},
        {"Sequence",
         [] {
             // The two parts change different properties, so the end state shows that both ran,
             // and the reverse has to undo both.
             return Sequence::create(MoveBy::create(0.2f, {10, 0}), ScaleBy::create(0.3f, 2));
         },
         home, with(moved(10, 0), [](NodeState& s) { s.scaleX = 2, s.scaleY = 2; })},
        {"Spawn",
         [] {
             // The rotation is finished after 0.2 s and has to hold at 45 while the move goes on
             // to 0.5 s.
             return Spawn::create(MoveBy::create(0.5f, {0, 10}), RotateBy::create(0.2f, 45));
         },
         home, with(moved(0, 10), [](NodeState& s) { s.rotation = 45; })},
        {"Repeat",
         [] {
             // Each pass goes on from where the last one ended, so three passes of (5, 5) add up
             // to (15, 15).
             return Repeat::create(MoveBy::create(0.1f, {5, 5}), 3);
         },
         home, moved(15, 15)},
        {"EaseSineIn",
         [] {
             // An ease changes when the node gets somewhere, not where it ends, so the expected
             // end is that of the bare move.
             return EaseSineIn::create(MoveBy::create(0.5f, {20, 0}));
         },
         home, moved(20, 0)},
        {"EaseElasticOut",
         [] {
             // This curve swings past the target on the way, yet the last step must still settle
             // on it.
             return EaseElasticOut::create(MoveBy::create(0.5f, {20, 0}), 0.4f);
         },
         home, moved(20, 0)},
        {"EaseIn",
         [] {
             return EaseIn::create(MoveBy::create(0.5f, {0, 20}), 3);
         },
         home, moved(0, 20)},
        {"EaseBounceInOut", [] { return EaseBounceInOut::create(RotateBy::create(0.5f, 30)); },
         home, with(home, [](NodeState& s) { s.rotation = 30; })},
        {"Speed",
         [] {
             // At four times the speed the one-second move takes a quarter of a second, about 15
             // steps, and covers the same distance.
             return Speed::create(MoveBy::create(1.0f, {8, 0}), 4);
         },
         home, moved(8, 0)},
    };
}

TEST_F(CopyReverseTest, CopyLandsLikeTheOriginalAndKeepsTheTag) {
    for (const Case& c : cases()) {
        Action* original = c.make();
        original->setTag(77);
        // Cloned before the original runs, so the copy comes from an action that has no target and
        // no progress yet.
        Action* copy = original->clone();
        // Fatal, because the lines below dereference the copy.
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_NE(copy, original) << c.name;
        EXPECT_EQ(copy->getTag(), 77) << c.name;
        c.start.applyTo(node);
        runToEnd(original, node);
        expectState(NodeState::of(node), c.end, c.name + " original");
        // Without this reset the relative actions would start from where the original ended:
        // MoveBy would go from (40, 0) to (70, -20) and miss its expected end.
        c.start.applyTo(node);
        runToEnd(copy, node);
        expectState(NodeState::of(node), c.end, c.name + " copy");
    }
}

TEST_F(CopyReverseTest, ReverseBringsTheNodeBackToItsStart) {
    for (const Case& c : cases()) {
        c.start.applyTo(node);
        Action* action = c.make();
        runToEnd(action, node);
        // Reversed after the run, not before. An absolute action such as MoveTo learns its start
        // when it is started, and that start must survive stop() for the reverse to lead from
        // (100, 50) back to (10, 20).
        Action* back = action->reverse();
        ASSERT_NE(back, nullptr) << c.name;
        // The node is deliberately not reset: the reverse has to work from the state in which the
        // forward run left it.
        runToEnd(back, node);
        expectState(NodeState::of(node), c.start, c.name + " reversed");
    }
}

TEST_F(CopyReverseTest, AbsoluteActionsCannotBeReversedBeforeTheyStart) {
    LogCapture log;
    // None of these has met a node, so there is no start to go back to. The last entry shows that
    // one irreversible child makes a whole sequence irreversible, even though its first child
    // could be reversed.
    std::vector<Action*> unstarted = {
        MoveTo::create(1, {}),
        ScaleTo::create(1, 2),
        RotateTo::create(1, 3),
        FadeTo::create(1, 4),
        TintTo::create(1, Color3B::RED),
        Place::create({}),
        BezierTo::create(1, {}),
        JumpTo::create(1, {}, 1, 1),
        RemoveSelf::create(),
        Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {}))};
    for (Action* action : unstarted) EXPECT_EQ(action->reverse(), nullptr);
    // A lower bound, not an exact count, since a composite may log for its child as well as for
    // itself.
    EXPECT_GE(log.errors().size(), unstarted.size());
}

TEST_F(CopyReverseTest, CallFuncCopyAndReverseCallTheSameFunction) {
    int calls = 0;
    Node* seen = nullptr;
    auto* call = CallFunc::create([&] { ++calls; });
    auto* callN = CallFuncN::create([&](Node* target) { seen = target; });
    // A function call has no opposite, so reversing it means calling it again. The copy and the
    // reverse run once each, and the original is not run, which makes two calls.
    for (Action* action : {call->clone(), call->reverse()}) runToEnd(action, node);
    EXPECT_EQ(calls, 2);
    runToEnd(callN->reverse(), node);
    EXPECT_EQ(seen, node);
}

TEST_F(CopyReverseTest, RepeatForeverReverseRunsTheInnerActionBackwards) {
    auto* forever = RepeatForever::create(MoveBy::create(0.5f, {10, 0}));
    // Unlike the absolute actions above, this one can be reversed before it starts, because the
    // move inside it is relative.
    Action* back = forever->reverse();
    ASSERT_NE(back, nullptr);
    back->startWithTarget(node);
    // Stepped by hand because this action does not finish by itself. Sixty frames are two passes
    // of 0.5 s, each moving by -10, which gives -20.
    for (int i = 0; i < 60; ++i) back->step(kFrame);
    EXPECT_NEAR(node->getPositionX(), -20.0f, 1e-3f);
    EXPECT_FALSE(back->isDone());
}

// The reverse of an eased action retraces the original path in the opposite order.
TEST_F(CopyReverseTest, ReversedEaseRetracesTheCurve) {
    using Make = std::function<ActionInterval*(ActionInterval*)>;
    // Each entry wraps a given action in one ease. The parameters differ from one another so that
    // a reverse which drops or resets them leaves the recorded path.
    std::vector<std::pair<std::string, Make>> eases = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.5f); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3.0f); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"EaseQuadraticActionOut",
         [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }},
        {"EaseCubicActionIn", [](ActionInterval* a) { return EaseCubicActionIn::create(a); }},
        {"EaseQuarticActionInOut",
         [](ActionInterval* a) { return EaseQuarticActionInOut::create(a); }},
        {"EaseQuinticActionOut", [](ActionInterval* a) { return EaseQuinticActionOut::create(a); }},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"EaseCircleActionOut", [](ActionInterval* a) { return EaseCircleActionOut::create(a); }},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.45f); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
    };
    // Must match the move below: 0.5 s at 60 fps is 30 steps.
    constexpr int kSteps = 30;
    for (const auto& [name, make] : eases) {
        ActionInterval* forward = make(MoveBy::create(0.5f, {100, 0}));
        std::vector<float> path;
        // Each curve starts from 0, since the one before leaves the node wherever its reverse
        // ended.
        node->setPosition(0, 0);
        forward->startWithTarget(node);
        for (int i = 0; i < kSteps; ++i) {
            forward->step(kFrame);
            // path[i] is the position after step i + 1, so path[29] is the end of the move.
            path.push_back(node->getPositionX());
        }
        Action* back = forward->reverse();
        ASSERT_NE(back, nullptr) << name;
        back->startWithTarget(node);
        for (int i = 1; i < kSteps; ++i) {
            back->step(kFrame);
            // After i steps back the node is where it was after 30 - i steps forward, which is
            // stored at index 29 - i. The first step back is compared with path[28], the 29th with
            // path[0].
            EXPECT_NEAR(node->getPositionX(), path[kSteps - 1 - i], 0.05f) << name << " step " << i;
        }
        // The last step returns to the position before the first forward step. That was not
        // recorded, so it is checked against 0 outside the loop.
        back->step(kFrame);
        EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3f) << name;
    }
}

TEST_F(CopyReverseTest, InstantDefaultsRefuseCopyAndReverse) {
    // Overrides nothing, so the calls below reach the inherited defaults of clone() and reverse().
    class Bare : public ActionInstant {};
    // Held by a reference of its own, because the sequence below is given just the raw pointer.
    auto bare = engine::makeRef<Bare>();
    EXPECT_EQ(bare->clone(), nullptr);
    EXPECT_EQ(bare->reverse(), nullptr);
    // A composite holding one cannot be copied either, and says so instead of crashing.
    auto* sequence = Sequence::create(DelayTime::create(1), bare.get());
    // The sequence gives up as a whole instead of returning a copy that lacks one child.
    EXPECT_EQ(sequence->clone(), nullptr);
}

}  // namespace
}  // namespace engine::testing
