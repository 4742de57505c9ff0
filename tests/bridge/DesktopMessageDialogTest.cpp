/*
 * Plays through the real grown-up dialog by tapping its keypad, with only the address opener
 * replaced. Opening a link puts the dialog into the running scene; the test reads the question
 * from its label, types an answer and steps time until the dialog has closed. The nodes are found
 * by name, so renaming a key or label in the dialog breaks these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/2d/text/Label.h"
#include "engine/scene/Scene.h"
#include "framework/SornModalDialog.h"
#include "hosts/bridge/DesktopBridgeHost.h"
#include "hosts/bridge/DesktopMessageDialog.h"
#include "platform/NativeBridge.h"
#include "platform/QelUtils.h"
#include "tests/support/EngineHarness.h"

namespace {

class DesktopMessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        NativeBridge::reset();
        host = installDesktopBridgeHost();
        host->setOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        // The dialog is added as a child of the running scene, so there has to be one before a
        // link is requested.
        harness.runScene(engine::Scene::create());
    }
    void TearDown() override { NativeBridge::reset(); }

    // The gate's dialog, shown; its question's two numbers are read from its text.
    SornModalDialog* openGate() {
        QelUtils::openURL("https://example.org");
        // Gives the dialog a second of engine time to appear before anything is tapped.
        harness.step(1.0);
        return findDialog();
    }

    // Returns null when no dialog is open, which the tests use to see that it has closed.
    SornModalDialog* findDialog() {
        for (engine::Node* child : harness.runningScene()->getChildren()) {
            if (auto* dialog = dynamic_cast<SornModalDialog*>(child)) return dialog;
        }
        return nullptr;
    }

    int rightSum() {
        auto* question = dynamic_cast<engine::Label*>(harness.findNode("question"));
        int left = 0;
        int right = 0;
        // "%*[^:]" skips the text before the colon without storing it, so a full match counts two
        // numbers. A question ending in "what is 13 + 20" gives 33.
        if (question == nullptr || std::sscanf(question->getString().c_str(),
                                               "%*[^:]: what is %d + %d", &left, &right) != 2) {
            // Records the failure and carries on, because the fatal checks cannot be used in a
            // function that returns a value.
            ADD_FAILURE() << "no question";
        }
        return left + right;
    }

    // Types the digits on the keypad, then OK.
    void type(const std::string& digits) {
        // The keys are named after their digit, so 33 taps "key3" twice.
        for (char digit : digits) {
            ASSERT_TRUE(harness.tapNode(std::string("key") + digit)) << digit;
        }
        ASSERT_TRUE(harness.tapNode("keyOk"));
    }

    EngineHarness harness;
    std::shared_ptr<DesktopBridgeHost> host;
    std::vector<std::string> opened;
};

TEST_F(DesktopMessageDialogTest, OnlyTheTypedRightSumOpensTheLink) {
    ASSERT_NE(openGate(), nullptr);
    // One more than the right sum, so it is wrong whichever numbers were asked.
    type(std::to_string(rightSum() + 1));
    harness.step(1.0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(findDialog(), nullptr) << "a wrong sum closes the gate";

    ASSERT_NE(openGate(), nullptr);
    // Read again, because this is a new gate with a question of its own.
    const std::string sum = std::to_string(rightSum());
    // A slip is cleared and typed again.
    ASSERT_TRUE(harness.tapNode("key9"));
    // Without clearing, the 9 would stay in front and a sum of 33 would be entered as 933.
    ASSERT_TRUE(harness.tapNode("keyClear"));
    type(sum);
    harness.step(1.0);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org"}));
    EXPECT_EQ(findDialog(), nullptr);
}

TEST_F(DesktopMessageDialogTest, TypingStopsAtThreeDigits) {
    ASSERT_NE(openGate(), nullptr);
    // Five digits are tapped, but the label keeps the first three; the 4 and 5 are ignored.
    for (const char* key : {"key1", "key2", "key3", "key4", "key5"}) {
        ASSERT_TRUE(harness.tapNode(key));
    }
    auto* typed = dynamic_cast<engine::Label*>(harness.findNode("typed"));
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->getString(), "123");
}

TEST_F(DesktopMessageDialogTest, TheBackKeyClosesTheGateWithoutOpening) {
    SornModalDialog* gate = openGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->isShown());
    harness.keyBack();
    // Closing takes engine time, so the dialog is looked for only after this step.
    harness.step(1.0);
    EXPECT_EQ(findDialog(), nullptr);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
