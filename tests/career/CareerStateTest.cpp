/*
 * Checks the career rules against a settings file that can be read again in mid-test: fans, ranks
 * and levels after a task, charisma, outfit requirements, scores, task choice and achievements.
 * Most tests set the public MUtils and outfit globals directly, call one operation and read the
 * result back through getters or NPC records. Calling restart() in between separates what was
 * stored from what merely sat in memory. Random parts are covered by many seeds or repeated draws
 * instead of one expected value.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/UserDefault.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/MakeupGlobals.h"
#include "tests/career/CareerFixture.h"

namespace {

using CareerState = CareerFixture;

// Returns a reference into the live table, so tests can also write through it. It must not be
// called with NPCNone, for which getNPCInfo gives null.
NPCInfo& info(NPC npc) {
    return *MUtils::getNPCInfo(npc);
}

// The heroine wins (or loses) the current task against `competitor`.
void finishTask(NPC competitor, bool win, bool restart) {
    MUtils::setCompetitor(competitor);
    // The scores alone make the result: 90 against 70 is a win, 60 against 85 a loss.
    MUtils::s_selfScore = win ? 90 : 60;
    MUtils::s_competitorScore = win ? 70 : 85;
    MUtils::setRestart(restart);
    MUtils::updateTaskResult(restart);
}

TEST_F(CareerState, AFreshInstallReadsTheDefaultRanking) {
    EXPECT_EQ(info(NPCNicole).rank, 1);
    EXPECT_EQ(info(NPCNicole).fans, 15000);
    EXPECT_EQ(info(NPCZuli).rank, 6);
    EXPECT_EQ(info(NPCZuli).level, 1);
    EXPECT_EQ(info(NPCZuli).fans, 0);
    EXPECT_EQ(info(NPCKaren).kind, NPCKindStar);
    EXPECT_EQ(info(NPCJohn).rank, -1);
    EXPECT_EQ(info(NPCJohn).fans, -1);
    EXPECT_EQ(MUtils::getNPCInfo(NPCNone), nullptr);
    EXPECT_EQ(MUtils::getNPCName(NPCKelly), "Kelly");
    EXPECT_EQ(MUtils::getNPCName(NPCNone), "");
    EXPECT_EQ(MUtils::getCharisma(), 0);
}

TEST_F(CareerState, AWonTaskIsStoredAndSurvivesARestart) {
    finishTask(NPCJennifer, true, false);
    EXPECT_EQ(info(NPCZuli).fans, 864);
    EXPECT_EQ(info(NPCZuli).level, 2);
    EXPECT_EQ(info(NPCZuli).roles, 1);
    // The loser gives up a twentieth of her fans: Jennifer starts with 1100 and loses 55, which
    // leaves 1045.
    EXPECT_EQ(info(NPCJennifer).fans, 1045);
    EXPECT_TRUE(g_isLevelUp);
    // Copied by value, because restart() forgets the table that the reference points into.
    const NPCInfo before = info(NPCKaren);

    restart();
    EXPECT_EQ(info(NPCZuli).fans, 864);
    EXPECT_EQ(info(NPCZuli).level, 2);
    EXPECT_EQ(info(NPCJennifer).fans, 1045);
    EXPECT_EQ(info(NPCKaren).fans, before.fans);
    // The record holds rank, level, roles and fans in that order, separated by commas.
    EXPECT_EQ(info(NPCKaren).rank, before.rank);
    // 864 fans pass Michelle's 800, whatever her drift, so the heroine climbs to fifth.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("VantelleZuli"), "5,2,1,864");
}

TEST_F(CareerState, ARestartWinRaisesRolesAndFansButNotTheLevel) {
    finishTask(NPCMichelle, true, true);
    EXPECT_EQ(info(NPCZuli).level, 1);
    EXPECT_EQ(info(NPCZuli).roles, 1);
    EXPECT_EQ(info(NPCZuli).fans, 864);
    EXPECT_FALSE(g_isLevelUp);
}

TEST_F(CareerState, ALostTaskCostsFansAndTheCompetitorClimbs) {
    info(NPCZuli).fans = 1000;
    finishTask(NPCVanessa, false, false);
    // The heroine pays the same share as a beaten competitor: 50 of her 1000 fans.
    EXPECT_EQ(info(NPCZuli).fans, 950);
    EXPECT_EQ(info(NPCVanessa).fans, 6380);
    EXPECT_EQ(info(NPCVanessa).level, 6);
    EXPECT_EQ(info(NPCZuli).level, 1);
}

TEST_F(CareerState, ADamagedRecordIsReadAsTheDefaultsWithOneLogLine) {
    // Three kinds of bad record: a field that is not a pure number ("3x"), an empty text, and
    // three fields where four are needed. Each falls back to the defaults as a whole, so the
    // readable 15000 of a broken record is not what counts. Two log lines are expected for the
    // three records.
    storeString("VantelleNicole", "1,20,3x,15000");
    storeString("VantelleKaren", "");
    storeString("VantelleZuli", "6,1,0");
    restart();
    EXPECT_EQ(info(NPCNicole).fans, 15000);
    EXPECT_EQ(info(NPCZuli).rank, 6);
    EXPECT_EQ(info(NPCKaren).fans, 9354);
    EXPECT_EQ(warnings.size(), 2u);
    MUtils::getNPCInfo(NPCNicole);
    EXPECT_EQ(warnings.size(), 2u) << "read once per run";
}

TEST_F(CareerState, RanksFollowFansAndTiesKeepTheirRanks) {
    // With 20000 fans the heroine passes Nicole's 15000 and takes first place, and the others move
    // down by one. Jennifer and Michelle both have 1100, so Jennifer, who was ahead, stays ahead.
    info(NPCZuli).fans = 20000;
    info(NPCMichelle).fans = 1100;  // ties with Jennifer
    MUtils::sortNPCByFans();
    EXPECT_EQ(info(NPCZuli).rank, 1);
    EXPECT_EQ(info(NPCNicole).rank, 2);
    EXPECT_EQ(info(NPCKaren).rank, 3);
    EXPECT_EQ(info(NPCVanessa).rank, 4);
    EXPECT_EQ(info(NPCJennifer).rank, 5);
    EXPECT_EQ(info(NPCMichelle).rank, 6);
    std::set<int> ranks;
    for (NPC npc : {NPCMichelle, NPCJennifer, NPCVanessa, NPCKaren, NPCNicole, NPCZuli}) {
        ranks.insert(info(npc).rank);
    }
    // Equality with the full set shows that no rank is shared or skipped, even with a tie.
    EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// The three amounts are applied in order from a charisma of zero: 30 + 40 - 20 gives 50, 95 + 10
// stops at 100, and 60 - 100 stops at 0.
struct CharismaCase {
    const char* name;
    int start;
    int increase;
    int decrease;
    int expected;
};

class CharismaCaps : public CareerFixture, public ::testing::WithParamInterface<CharismaCase> {};

TEST_P(CharismaCaps, StayWithinZeroAndAHundredAndAreStored) {
    const CharismaCase& c = GetParam();
    MUtils::increaseCharisma(c.start);
    MUtils::increaseCharisma(c.increase);
    MUtils::decreaseCharisma(c.decrease);
    EXPECT_EQ(MUtils::getCharisma(), c.expected);
    restart();
    EXPECT_EQ(MUtils::getCharisma(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharismaCaps,
                         ::testing::Values(CharismaCase{"SpendAllFromSixty", 60, 0, 100, 0},
                                           CharismaCase{"CappedAtAHundred", 95, 10, 0, 100},
                                           CharismaCase{"EarnThenSpend", 30, 40, 20, 50}),
                         [](const auto& i) { return std::string(i.param.name); });

struct OutfitCase {
    const char* name;
    Task task;
    std::string waist;
    std::string pants;
    std::string dress;
    bool met;
};

class Requirement : public CareerFixture, public ::testing::WithParamInterface<OutfitCase> {};

TEST_P(Requirement, OneMatchingCategorySuffices) {
    const OutfitCase& c = GetParam();
    // The requirement is looked up for the last task, so that must be set along with the flags.
    // Flags not set here are empty, since SetUp clears the look.
    MUtils::s_lastTask = c.task;
    g_flagWaist = c.waist;
    g_flagPants = c.pants;
    g_flagDress = c.dress;
    EXPECT_EQ(MUtils::isDressedUp(), c.met);
}

// Accepted numbers belong to a category: "04" meets Task6 as a dress but not as a top, and Task0
// takes bottoms "06" but not "04". One matching category is enough, and without a task nothing
// matches.
INSTANTIATE_TEST_SUITE_P(Cases, Requirement,
                         ::testing::Values(OutfitCase{"Task6Dress04", Task6, "", "", "04", true},
                                           OutfitCase{"Task6Dress20", Task6, "", "", "20", true},
                                           OutfitCase{"Task6Dress05", Task6, "", "", "05", false},
                                           OutfitCase{"Task6OnlyATop", Task6, "04", "", "", false},
                                           OutfitCase{"Task0Top10", Task0, "10", "", "", true},
                                           OutfitCase{"Task0Bottoms06", Task0, "", "06", "", true},
                                           OutfitCase{"Task0Bottoms04", Task0, "", "04", "", false},
                                           OutfitCase{"NoTask", TaskNone, "04", "06", "04", false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CareerState, ScoresNeverTieAndWithoutTheOutfitTheHeroineLoses) {
    // Even seeds wear dress "04", which meets Task6, and odd seeds wear none. Both branches thus
    // see 150 different random sequences.
    for (long seed = 0; seed < 300; ++seed) {
        srand48(seed);
        MUtils::s_lastTask = Task6;
        g_flagDress = seed % 2 == 0 ? "04" : "";
        // getScore() keeps a result it already has, so without this call every round after the
        // first would check the old scores.
        MUtils::clearScore();
        MUtils::getScore();
        EXPECT_NE(MUtils::getSelfScore(), MUtils::getCompetitorScore());
        EXPECT_EQ(MUtils::isSelfWin(), MUtils::getSelfScore() > MUtils::getCompetitorScore());
        if (g_flagDress.empty()) {
            // Without the outfit the heroine's score is capped at 80 and the competitor must still
            // end up above it.
            EXPECT_LE(MUtils::getSelfScore(), 80);
            EXPECT_FALSE(MUtils::isSelfWin());
        }
    }
    const int self = MUtils::getSelfScore();
    MUtils::getScore();
    EXPECT_EQ(MUtils::getSelfScore(), self) << "computed once per evaluation";
}

TEST_F(CareerState, TasksOfAnOwnerAreHisAndNeverTheCurrentOne) {
    for (int i = 0; i < 200; ++i) {
        // Read again in each round, so the draw is compared with the task that is current at that
        // moment.
        const int current = MUtils::s_lastTask;
        const int task = MUtils::getTask(NPCAlan);
        EXPECT_GE(task, 3);
        EXPECT_LE(task, 5);
        EXPECT_NE(task, current);
    }
    EXPECT_EQ(MUtils::getTaskOwner(Task4), NPCAlan);
    EXPECT_EQ(MUtils::getTaskCompetitor(Task4), NPCMichelle);
    EXPECT_EQ(MUtils::getTaskCompetitor(TaskNone), NPCNone);
    const int current = MUtils::getTask(false);
    EXPECT_NE(MUtils::getTask(true), current);
}

TEST_F(CareerState, AchievementsAreStoredOnce) {
    EXPECT_FALSE(MUtils::isAchievementReached(2));
    MUtils::setAchievementReached(2);
    restart();
    EXPECT_TRUE(MUtils::isAchievementReached(2));
    EXPECT_FALSE(MUtils::isAchievementReached(1));
    // The number is padded to three digits, so 2 becomes "002". The key names stored data, so
    // another format would lose achievements already reached.
    EXPECT_EQ(MUtils::achievementKey(2), "VantelleZuliAchievement002");
}

TEST_F(CareerState, StartingOverClearsTheLookButKeepsStoredProgress) {
    // Every flag gets a non-empty value first, so one that clearAllData() misses shows up below.
    for (std::string* flag :
         {&g_flagHair, &g_flagHairDye, &g_flagWaist, &g_flagPants, &g_flagDress, &g_flagCoat,
          &g_flagShoes, &g_flagTiara, &g_flagNecklace, &g_flagEarings, &g_flagBracelet, &g_flagProp,
          &g_flagEye, &g_flagMascaraStyle}) {
        *flag = "03";
    }
    g_flagScene = 3;
    MUtils::s_lastTask = Task2;
    MUtils::s_selfScore = 70;
    MUtils::increaseCharisma(40);
    MUtils::clearAllData();
    for (const std::string* flag :
         {&g_flagHair, &g_flagHairDye, &g_flagWaist, &g_flagPants, &g_flagDress, &g_flagCoat,
          &g_flagShoes, &g_flagTiara, &g_flagNecklace, &g_flagEarings, &g_flagBracelet, &g_flagProp,
          &g_flagEye, &g_flagMascaraStyle}) {
        EXPECT_TRUE(flag->empty());
    }
    EXPECT_EQ(g_flagScene, 0);
    EXPECT_TRUE(g_makeUpVector.empty());
    EXPECT_EQ(MUtils::s_lastTask, TaskNone);
    EXPECT_EQ(MUtils::getSelfScore(), 0);
    // Charisma survives clearAllData(), which is why the fixture also removes the settings file to
    // start a test from zero.
    EXPECT_EQ(MUtils::getCharisma(), 40);
}

}  // namespace
