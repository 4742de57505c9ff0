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
        harness.runScene(engine::Scene::create());
    }
    void TearDown() override { NativeBridge::reset(); }

    // The gate's dialog, shown; its question's two numbers are read from its text.
    SornModalDialog* openGate() {
        QelUtils::openURL("https://example.org");
        harness.step(1.0);
        return findDialog();
    }

    SornModalDialog* findDialog() {
        for (engine::Node* child : harness.runningScene()->getChildren()) {
            if (auto* dialog = dynamic_cast<SornModalDialog*>(child)) return dialog;
        }
        return nullptr;
    }

    // The answer buttons' numbers, in button order.
    std::vector<int> answers() {
        std::vector<int> numbers;
        for (int i = 1; i <= 4; ++i) {
            engine::Node* button = harness.findNode("answer" + std::to_string(i));
            if (button == nullptr) break;
            auto* label = dynamic_cast<engine::Label*>(button->getChildByName("title"));
            numbers.push_back(label != nullptr ? std::stoi(label->getString()) : -1);
        }
        return numbers;
    }

    int rightSum() {
        auto* question = dynamic_cast<engine::Label*>(harness.findNode("question"));
        int left = 0;
        int right = 0;
        if (question == nullptr || std::sscanf(question->getString().c_str(),
                                               "%*[^:]: what is %d + %d", &left, &right) != 2) {
            ADD_FAILURE() << "no question";
        }
        return left + right;
    }

    bool tapAnswer(bool rightOne) {
        const std::vector<int> numbers = answers();
        const int sum = rightSum();
        for (size_t i = 0; i < numbers.size(); ++i) {
            if ((numbers[i] == sum) == rightOne) {
                return harness.tapNode("answer" + std::to_string(i + 1));
            }
        }
        return false;
    }

    EngineHarness harness;
    std::shared_ptr<DesktopBridgeHost> host;
    std::vector<std::string> opened;
};

TEST(DesktopMessageDialogChoices, OfferTheSumAndThreeDistinctNearMisses) {
    for (auto [left, right] : {std::pair{12, 12}, {49, 49}, {23, 37}}) {
        std::vector<int> choices = DesktopMessageDialog::answerChoices(left, right);
        ASSERT_EQ(choices.size(), 4u);
        EXPECT_EQ(std::count(choices.begin(), choices.end(), left + right), 1);
        std::sort(choices.begin(), choices.end());
        EXPECT_EQ(std::adjacent_find(choices.begin(), choices.end()), choices.end());
        EXPECT_GT(choices.front(), 0);
        EXPECT_EQ(DesktopMessageDialog::answerChoices(left, right).size(), 4u);
    }
    EXPECT_EQ(DesktopMessageDialog::answerChoices(23, 37),
              DesktopMessageDialog::answerChoices(23, 37));
}

TEST_F(DesktopMessageDialogTest, OnlyTheRightSumOpensTheLink) {
    ASSERT_NE(openGate(), nullptr);
    ASSERT_EQ(answers().size(), 4u);
    ASSERT_TRUE(tapAnswer(false));
    harness.step(1.0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(findDialog(), nullptr) << "a wrong answer closes the gate";

    ASSERT_NE(openGate(), nullptr);
    ASSERT_TRUE(tapAnswer(true));
    harness.step(1.0);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org"}));
    EXPECT_EQ(findDialog(), nullptr);
}

TEST_F(DesktopMessageDialogTest, TheBackKeyClosesTheGateWithoutOpening) {
    SornModalDialog* gate = openGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->isShown());
    harness.keyBack();
    harness.step(1.0);
    EXPECT_EQ(findDialog(), nullptr);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
