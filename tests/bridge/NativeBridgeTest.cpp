/*
 * Drives both ends of the native bridge in one process: game code asks through QelUtils, a
 * recording host takes the request, and the test plays the host's reply through
 * NativeBridge::cppcallback. The number passed with a reply decides its path: some kinds raise a
 * named event, stop or restart the frame loop or end the engine, while message answers go to the
 * function set by the latest request. Answers and events arrive only when a later frame runs, so
 * the tests install a receiver, reply, step the harness and then check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "platform/BridgeAction.h"
#include "platform/QelUtils.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

struct Answer {
    int value;
    std::string text;
};

class NativeBridgeTest : public BridgeFixture {
protected:
    // A callback that records what it receives.
    QelUtils::BridgeCallback recorder(std::vector<Answer>& into) {
        // The vector is captured by reference and must outlive every call of the returned
        // function. The text is copied into a std::string, so the record stays valid after the
        // host's pointer is gone.
        return [&into](int value, const char* text) { into.push_back({value, text}); };
    }

    // Records the user data of every custom event named `name`.
    void listen(const std::string& name, std::vector<std::string>& into) {
        // The listener keeps a reference to `into` and stays registered after this returns. Tests
        // that listen inside a loop therefore remove it before their per-round vector is
        // destroyed.
        harness.director()->getEventDispatcher()->addCustomEventListener(
            name, [&into](engine::EventCustom* event) {
                into.push_back(NativeBridge::eventText(event));
            });
    }
};

TEST_F(NativeBridgeTest, YesNoAnswersRunTheYesBranchOnlyForY) {
    struct Case {
        const char* answer;
        bool yes;
    };
    // The first character decides, and it must be a capital Y: "YES please" passes, while "yes"
    // and " Y" do not. The empty answer counts as no.
    const Case cases[] = {{"Y", true},   {"Yes", true},  {"YES please", true}, {"N", false},
                          {"No", false}, {"yes", false}, {"", false},          {" Y", false}};
    for (const Case& c : cases) {
        bool yes = false;
        int tag = 0;
        QelUtils::showMessageYesNo("Start over?", 3105, [&](int value, const char* text) {
            tag = value;
            if (QelUtils::isYesAnswer(text)) yes = true;
        });
        NativeBridge::cppcallback(3105, c.answer, BridgeAction::kMessageYesNo);
        // The function captures locals of this round by reference, so the frame that delivers the
        // answer has to run before the round ends.
        frame();
        EXPECT_EQ(tag, 3105) << c.answer;
        EXPECT_EQ(yes, c.yes) << c.answer;
    }
    const RecordingHost::Call& sent = host->calls.back();
    EXPECT_EQ(sent.method, "callback");
    EXPECT_EQ(sent.code, BridgeAction::kMessageYesNo);
    EXPECT_EQ(sent.value, 3105);
    EXPECT_EQ(sent.text, "Start over?");
}

TEST_F(NativeBridgeTest, AnswersReachGameCodeInTheNextFrame) {
    std::vector<Answer> answers;
    QelUtils::showMessageYesNo("Title", "Text", 1, recorder(answers));
    NativeBridge::cppcallback(1, "Yes", BridgeAction::kMessageYesNo);
    EXPECT_TRUE(answers.empty()) << "delivered inside the host's call";
    frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].text, "Yes");
    // The form with a title sends both parts in one text, joined by '|'; the form without a title
    // sends its text alone.
    EXPECT_EQ(host->calls.front().text, "Title|Text");
}

TEST_F(NativeBridgeTest, AnAnswerAfterANewerActionGoesToTheNewerFunction) {
    std::vector<Answer> older;
    std::vector<Answer> newer;
    QelUtils::showMessageYesNo("First?", 1, recorder(older));
    QelUtils::showMessage3Button("Title", "Second?", "A", "", "C", 2, recorder(newer));
    EXPECT_EQ(QelUtils::getLastActionCallbackType(), BridgeAction::kMessage3Button);
    // The reply carries the first question's value and kind, yet it lands in `newer`. One function
    // is pending at a time, and neither the value nor the kind is matched against the request that
    // set it.
    NativeBridge::cppcallback(1, "Yes", BridgeAction::kMessageYesNo);
    frame();
    EXPECT_TRUE(older.empty());
    ASSERT_EQ(newer.size(), 1u);
    EXPECT_EQ(newer[0].value, 1);
    EXPECT_EQ(newer[0].text, "Yes");
    // The function stays for later answers until cleared.
    NativeBridge::cppcallback(2, "C", BridgeAction::kMessage3Button);
    frame();
    EXPECT_EQ(newer.size(), 2u);
    QelUtils::clearActionCallback();
    NativeBridge::cppcallback(2, "A", BridgeAction::kMessage3Button);
    frame();
    EXPECT_EQ(newer.size(), 2u);
}

TEST_F(NativeBridgeTest, AFunctionMayReplaceItselfWhileItRuns) {
    std::vector<Answer> second;
    int firstCalls = 0;
    // Both replies are queued before a frame runs. The first runs this function, which installs
    // the recorder, and "No" then reaches the recorder in the same frame. The receiver is thus
    // chosen when an answer is delivered, not when it is queued.
    QelUtils::showMessageYesNo("One?", 1, [&](int, const char*) {
        ++firstCalls;
        QelUtils::showMessageYesNo("Two?", 2, recorder(second));
    });
    NativeBridge::cppcallback(1, "Yes", BridgeAction::kMessageYesNo);
    NativeBridge::cppcallback(2, "No", BridgeAction::kMessageYesNo);
    frame();
    EXPECT_EQ(firstCalls, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, "No");
}

TEST_F(NativeBridgeTest, EventKindDispatchesTheNamedEventWithItsValue) {
    struct Case {
        const char* text;
        std::vector<std::string> delivered;
    };
    // The text splits at the first comma into event name and value, so "sornTestEvent,a,b"
    // delivers "a,b". A trailing comma delivers an empty value, while a missing comma or an empty
    // name delivers nothing.
    const Case cases[] = {{"sornTestEvent,42", {"42"}},
                          {"sornTestEvent,a,b", {"a,b"}},
                          {"sornTestEvent,", {""}},
                          {",sornTestEvent", {}},
                          {",", {}},
                          {"sornTestEvent", {}},
                          {"", {}}};
    for (const Case& c : cases) {
        std::vector<std::string> delivered;
        std::vector<Answer> answers;
        listen("sornTestEvent", delivered);
        // A pending function is set up in each round to show that an event reply does not also
        // reach it.
        QelUtils::showMessageYesNo("Waiting", 1, recorder(answers));
        NativeBridge::cppcallback(0, c.text, BridgeAction::kEventKind);
        frame();
        EXPECT_EQ(delivered, c.delivered) << c.text;
        EXPECT_TRUE(answers.empty()) << c.text;
        harness.director()->getEventDispatcher()->removeCustomEventListeners("sornTestEvent");
    }
}

TEST_F(NativeBridgeTest, MoreGameKindsAnnounceTheirEventAfterATenthOfASecond) {
    struct Case {
        int kind;
        const char* data;
    };
    const Case cases[] = {{68, "show"}, {69, "close"}, {70, "selected"}};
    for (const Case& c : cases) {
        std::vector<std::string> delivered;
        std::vector<Answer> answers;
        listen("sornMoreGameEvent", delivered);
        QelUtils::showMessageYesNo("Waiting", 1, recorder(answers));
        NativeBridge::cppcallback(0, "", c.kind);
        // The first step ends at 0.05 s, before the tenth of a second is over; the second brings
        // the total to 0.15 s, and the event must have fired once by then.
        harness.step(0.05);
        EXPECT_TRUE(delivered.empty()) << c.kind;
        harness.step(0.1);
        EXPECT_EQ(delivered, std::vector<std::string>{c.data}) << c.kind;
        EXPECT_TRUE(answers.empty()) << "a handled kind reached the pending callback";
        harness.director()->getEventDispatcher()->removeCustomEventListeners("sornMoreGameEvent");
    }
}

TEST_F(NativeBridgeTest, QuitKindEndsTheEngine) {
    std::vector<Answer> answers;
    QelUtils::showMessageYesNo("Waiting", 1, recorder(answers));
    NativeBridge::cppcallback(0, "", BridgeAction::kQuitKind);
    // No frame is stepped here: the ending state must be set by the time the host's call returns.
    EXPECT_TRUE(harness.director()->isEnding());
    EXPECT_TRUE(answers.empty());
}

TEST_F(NativeBridgeTest, InterstitialKindsStopAndRestartTheFrameLoop) {
    std::vector<std::string> started;
    std::vector<std::string> closed;
    listen("sornInterstitialStartedNotif", started);
    listen("sornInterstitialClosedNotif", closed);
    // The loop stops inside this call, so the started event stays queued and even a step of half a
    // second does not deliver it.
    NativeBridge::cppcallback(0, "", BridgeAction::kInterstitialStartedKind);
    EXPECT_FALSE(harness.director()->isAnimating());
    harness.step(0.5);
    EXPECT_TRUE(started.empty()) << "a stopped loop runs nothing";
    // The answer that restarts the loop must not wait for a frame of the stopped loop.
    NativeBridge::cppcallback(0, "", BridgeAction::kInterstitialClosedKind);
    EXPECT_TRUE(harness.director()->isAnimating());
    // One step after the restart delivers both events, including the one held back while the loop
    // stood still.
    harness.step(0.2);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(NativeBridgeTest, WithoutAHostActionsAreDroppedAndAnswersEmpty) {
    // Only the bridge loses its host. The fixture's recorder is still there, so its empty call
    // list can show that nothing was sent.
    NativeBridge::setHost(nullptr);
    QelUtils::openURL("https://example.org");
    std::vector<Answer> answers;
    QelUtils::showMessageYesNo("Anyone?", 1, recorder(answers));
    EXPECT_EQ(QelUtils::getAppVersion(), "");
    EXPECT_EQ(QelUtils::saveLastScreenShotToSystemAlbum("Vantelle", true, false), "");
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(NativeBridgeTest, HostQuestionsAreAnsweredWithEmptyTexts) {
    for (int code : {0, 1, 39, 40, 1000}) EXPECT_EQ(NativeBridge::javaActionRetString(code), "");
}

}  // namespace
