/*
 * Enters the dress-up scene with a career task and compares charisma before and after the tip is
 * closed. The task, the restart flag and the charisma live in MUtils and not in the scene, so they
 * are set before entering and put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/P005.h"
#include "engine/scene/Scene.h"
#include "framework/SornModalDialog.h"
#include "game/career/MUtils.h"
#include "tests/dressup/DressUpFixture.h"
#include "toolkit/QelSprite.h"

namespace {

// A career task reaches the dress-up scene: the tip shows what the task asks for, and closing
// it spends charisma unless the task is being tried again.
class DressUpCareer : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        // Starting from the maximum makes both outcomes visible: spending takes it to 0, and a
        // retry leaves it where it was.
        MUtils::increaseCharisma(MUtils::kCharismaMax);
    }
    void TearDown() override {
        // These values are shared by the whole process, and a restart flag left on would change
        // the next test.
        MUtils::setRestart(false);
        MUtils::clearTask();
        DressUpFixture::TearDown();
    }
    SornModalDialog* enter() {
        // The array is writable and static, so the pointer handed over stays valid after this
        // method returns.
        static char task[] = "1";
        auto* scene = static_cast<P005*>(P005::createSceneNode(task));
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr) return nullptr;
        runInScene(scene);
        harness.step(1.0);
        // The dialog may hang on the running scene or on the dress-up node inside it, so both are
        // searched, after a second in which it can appear.
        for (engine::Node* child : harness.runningScene()->getChildren()) {
            if (auto* dialog = dynamic_cast<SornModalDialog*>(child)) return dialog;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<SornModalDialog*>(child)) return dialog;
        }
        return nullptr;
    }
};

TEST_F(DressUpCareer, ClosingTheTipSpendsAHundredCharisma) {
    const int task = MUtils::getTask(true);
    SornModalDialog* dialog = enter();
    ASSERT_NE(dialog, nullptr);
    auto* tips = dynamic_cast<QelSprite*>(harness.findNode("tips"));
    ASSERT_NE(tips, nullptr);
    char picture[64];
    // Picture numbers start at 1 while tasks start at 0: task 0 expects tips/dressUp001.png.
    std::snprintf(picture, sizeof picture, "tips/dressUp%03d.png", task + 1);
    EXPECT_NE(tips->getSpriteFileName().find(picture), std::string::npos)
        << tips->getSpriteFileName();
    // Showing the tip must cost nothing yet; the price is paid on closing.
    EXPECT_EQ(MUtils::getCharisma(), MUtils::kCharismaMax);
    dialog->close(-1);
    harness.step(1.5);
    EXPECT_EQ(MUtils::getCharisma(), 0);
    EXPECT_TRUE(missingFiles().empty()) << missingFiles().front();
}

TEST_F(DressUpCareer, ATaskTriedAgainSpendsNothing) {
    MUtils::clearTask();
    MUtils::setRestart(true);
    SornModalDialog* dialog = enter();
    ASSERT_NE(dialog, nullptr);
    dialog->close(-1);
    harness.step(1.5);
    EXPECT_EQ(MUtils::getCharisma(), MUtils::kCharismaMax);
}

}  // namespace
