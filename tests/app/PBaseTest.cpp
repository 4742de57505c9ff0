/*
 * Builds PBase scenes for chosen game numbers and checks the charisma they earn, the praise sound,
 * and the buttons and bars they carry. SceneOf supplies the number, scene() initialises the object
 * and adds it to the running scene, and the tests then call its operations directly. Career
 * tables, sound records, settings and the audio backend are process-wide, so the fixture resets
 * them around each test. A scene stays a child until the harness goes, which is why tests that
 * build several remove the earlier one first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Common.h"
#include "app/PBase.h"
#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "framework/SornPopupMenu.h"
#include "game/career/MUtils.h"
#include "tests/support/EngineHarness.h"
#include "toolkit/QelButton.h"

namespace {

class SceneOf : public PBase {
public:
    explicit SceneOf(GameNumber number) : _number(number) {}
    GameNumber getGameNumber() const override { return _number; }

private:
    GameNumber _number;
};

class PBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from sharing one settings file.
        settings = std::filesystem::temp_directory_path() /
                   ("vantelle-pbase-" + std::to_string(::getpid()) + ".xml");
        std::filesystem::remove(settings);
        engine::UserDefault::setFilePath(settings.string());
        // Dropping the instance makes the next use read from the new path, where no file exists
        // any more.
        engine::UserDefault::destroyInstance();
        if (const char* assets = std::getenv("VANTELLE_ASSETS")) {
            engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
        }
        // The scene documents are scrambled by the build, as in the shipped game.
        enableResourceDecryption(GameSettings::kResourceKey);
        engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>());
        MUtils::resetCareerTables();
        harness = std::make_unique<EngineHarness>();
        harness->runScene(engine::Scene::create());
    }
    void TearDown() override {
        // The harness holds the scenes, so it goes before the sounds and the audio engine they
        // use.
        harness.reset();
        Common::sound.clearAllExcept(std::vector<std::string>{});
        engine::AudioEngine::end();
        MUtils::resetCareerTables();
        engine::UserDefault::destroyInstance();
        std::filesystem::remove(settings);
    }

    PBase* scene(GameNumber number, void* data = nullptr) {
        auto* made = new SceneOf(number);
        // Set before initialisation, so the data is already there when init runs.
        made->setData(data);
        // The cast makes the helper work with and return the base type; ownership passes to the
        // autorelease pool, and addChild() then keeps the scene alive.
        PBase* base = engine::initAndAutorelease(static_cast<PBase*>(made));
        harness->runningScene()->addChild(base);
        return base;
    }

    std::filesystem::path settings;
    std::unique_ptr<EngineHarness> harness;
};

struct CapCase {
    const char* name;
    GameNumber number;
    int operations;
    int expected;
};

class CharismaCap : public PBaseTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CharismaCap, OperationsEarnUpToTheScenesCap) {
    PBase* base = scene(GetParam().number);
    for (int i = 0; i < GetParam().operations; ++i) base->checkFirstOperation();
    EXPECT_EQ(MUtils::getCharisma(), GetParam().expected);
    EXPECT_EQ(base->getOperationCharisma(), GetParam().expected);
}

// A makeup operation is worth 1 point, so 41 of them stop at 40. A training operation is worth 10:
// four reach 40 and the fifth adds nothing. In the spa 31 operations give 30.
INSTANTIATE_TEST_SUITE_P(Scenes, CharismaCap,
                         ::testing::Values(CapCase{"MakeupForty", GameMakeup, 40, 40},
                                           CapCase{"MakeupFortyFirst", GameMakeup, 41, 40},
                                           CapCase{"TrainingFour", GameTraining, 4, 40},
                                           CapCase{"TrainingFive", GameTraining, 5, 40},
                                           CapCase{"SpaThirtyOne", GameSpa, 31, 30},
                                           CapCase{"DressUpTen", GameDressUp, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PBaseTest, ACareerTaskEarnsNoCharismaAndNoPraise) {
    // The data string "1" is what makes this visit a career task.
    PBase* base = scene(GameMakeup, const_cast<char*>("1"));
    // Ten choices go past the fourth, where praise is due in free play.
    for (int i = 0; i < 10; ++i) {
        base->checkFirstOperation();
        base->playChooseRandomSound();
    }
    EXPECT_EQ(MUtils::getCharisma(), 0);
    EXPECT_EQ(Common::sound.playRecords().count("MakeUp:006"), 0u);
}

TEST_F(PBaseTest, CharismaStartsAgainForEveryVisitButKeepsTheTotal) {
    PBase* first = scene(GameSpa);
    for (int i = 0; i < 30; ++i) first->checkFirstOperation();
    first->removeFromParent();
    PBase* again = scene(GameSpa);
    for (int i = 0; i < 30; ++i) again->checkFirstOperation();
    // The 30 from each visit add up in the stored total, while the scene's own count restarts.
    EXPECT_EQ(MUtils::getCharisma(), 60);
    EXPECT_EQ(again->getOperationCharisma(), 30);
}

TEST_F(PBaseTest, EveryFourthChoiceIsPraisedUnlessThePraiseStillPlays) {
    PBase* base = scene(GameMakeup);
    // Answers -1 while the sound has no play record, so "no praise yet" and a real id stay apart.
    const auto playId = [] {
        auto found = Common::sound.playRecords().find("MakeUp:006");
        return found == Common::sound.playRecords().end() ? -1 : found->second.playId;
    };
    // Choices 1 to 3 are silent and the fourth plays. The eighth falls due while that sound is
    // still playing and leaves its id alone; after ten simulated seconds it has ended, so the
    // twelfth starts a new one.
    for (int i = 0; i < 3; ++i) base->playChooseRandomSound();
    EXPECT_EQ(playId(), -1);
    base->playChooseRandomSound();
    const int first = playId();
    EXPECT_GE(first, 0);
    for (int i = 0; i < 4; ++i) base->playChooseRandomSound();
    EXPECT_EQ(playId(), first) << "still playing: not started again";
    harness->step(10.0);
    for (int i = 0; i < 4; ++i) base->playChooseRandomSound();
    EXPECT_NE(playId(), first);
}

TEST_F(PBaseTest, TheResetButtonIsOnlyInTheMakeupAndDressUpScenes) {
    for (GameNumber number : {GameSpa, GameMakeup, GameDressUp, GameShow, GameTraining}) {
        PBase* base = scene(number);
        ASSERT_NE(base->getPopupMenu(), nullptr) << number;
        const bool expected = number == GameMakeup || number == GameDressUp;
        EXPECT_EQ(base->getPopupMenu()->getButtonByTag(PBase::kTagReset) != nullptr, expected)
            << number;
        base->removeFromParent();
    }
}

TEST_F(PBaseTest, TheFrameDependsOnTheScene) {
    struct Case {
        GameNumber number;
        bool menu;
        bool mapButton;
        bool charisma;
    };
    for (const Case& c : {Case{GameWelcome, false, false, false},
                          Case{GameStory, true, false, false}, Case{GameSpa, true, true, true},
                          Case{GameShow, true, true, false}, Case{GameMap, true, false, true}}) {
        PBase* base = scene(c.number);
        EXPECT_EQ(base->getPopupMenu() != nullptr, c.menu) << c.number;
        EXPECT_EQ(base->getMapButton() != nullptr, c.mapButton) << c.number;
        EXPECT_EQ(base->getCharismaBar() != nullptr, c.charisma) << c.number;
        // Where a next button exists it starts hidden.
        if (base->getNextButton() != nullptr) EXPECT_FALSE(base->getNextButton()->isVisible());
        base->removeFromParent();
    }
}

TEST_F(PBaseTest, TheCharismaBarShowsTheStoredCharisma) {
    // Stored before the scene is built, so the bar has to pick it up during set-up.
    MUtils::increaseCharisma(55);
    PBase* base = scene(GameDressUp);
    ASSERT_NE(base->getCharismaBar(), nullptr);
    EXPECT_EQ(base->getShownCharisma(), 55);
}

}  // namespace
