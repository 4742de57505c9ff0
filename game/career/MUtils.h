#pragma once

#include <map>
#include <string>

#include "engine/math/Vec2.h"
#include "game/career/NPC.h"
#include "game/career/NPCInfo.h"
#include "game/career/Task.h"
#include "game/career/TaskInfo.h"
#include "toolkit/QelBase.h"

class QelLayerJson;
class SornModalDialog;

namespace engine {
class Action;
class Node;
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

// Set when a won task raised the heroine's level; the map clears it after showing it.
extern bool g_isLevelUp;

// The game's static helpers: the career state (tasks, characters and their ranking,
// charisma, scores, achievements) and small helpers many scenes share. What must survive a
// restart is stored in the settings under "Vantelle..." keys and flushed at once.
class MUtils {
public:
    static constexpr int kCharismaMax = 100;
    static constexpr int kTagRotateTip = 1100;
    static constexpr int kAchievementCount = 3;

    static int s_lastTask;
    static int s_lastCompetitor;
    static int s_self;
    static int s_charisma;
    static int s_selfScore;
    static int s_competitorScore;
    static bool s_isSelfWin;
    static bool s_isRestartTask;
    static int s_lastGameNumber;
    static std::map<NPC, NPCInfo> s_allNPCInfo;
    static std::map<Task, TaskInfo> s_allTaskInfo;

    // --- tasks -------------------------------------------------------------------------------
    static void initAllTaskInfo();
    // Null for values that are not tasks.
    static TaskInfo* getTaskInfo(Task task);
    // With `newRandom` a random task other than the current one becomes current.
    static int getTask(bool newRandom);
    // A random task of `owner` other than the current one becomes current.
    static int getTask(NPC owner);
    static void setTaskFinished(Task task, bool finished);
    static bool isTaskFinished(Task task);
    static NPC getTaskOwner(Task task);
    static NPC getTaskCompetitor(Task task);
    static void clearTask() { s_lastTask = TaskNone; }
    static void setCompetitor(NPC competitor) { s_lastCompetitor = competitor; }

    // --- characters --------------------------------------------------------------------------
    static void initAllNPCInfo();
    // Null for values that are not characters.
    static NPCInfo* getNPCInfo(NPC npc);
    static std::string getNPCName(NPC npc);
    // "02" for the second look, else "01".
    static std::string getNPCSkin(NPC npc);
    static void changeNPCSkin(NPC npc);
    static void changeCompetitorSkin();
    static void saveNPCInfo();
    static void sortNPCByFans();
    static void increaseSelfFans();
    static void decreaseSelfFans();
    static void updateTaskResult(bool isRestart);
    // The settings key of a character's ranking record.
    static std::string npcKey(const std::string& name);

    // --- charisma and scores -----------------------------------------------------------------
    static int getCharisma();
    static void increaseCharisma(int amount);
    static void decreaseCharisma(int amount);
    static int getSelfScore() { return s_selfScore; }
    static int getCompetitorScore() { return s_competitorScore; }
    static void clearScore();
    static void getScore();
    static bool isSelfWin() { return s_isSelfWin; }
    static bool isMakeup();
    static bool isDressedUp();
    static void setRestart(bool restart) { s_isRestartTask = restart; }
    static bool isRestart() { return s_isRestartTask; }

    // --- achievements and the rest -----------------------------------------------------------
    static bool isAchievementReached(int n);
    static void setAchievementReached(int n);
    static std::string achievementKey(int n);
    static void setLastGameNumber(int n) { s_lastGameNumber = n; }
    static int getLastGameNumber() { return s_lastGameNumber; }
    // The new game: the look, the painted layers and the current task go; stored progress stays.
    static void clearAllData();
    // Forgets the tables built this run, so they are read again from the settings.
    static void resetCareerTables();

    // --- general helpers ---------------------------------------------------------------------
    static engine::Action* runActionRotateTip(engine::Node* node);
    static engine::Action* runActionBlink(engine::Node* node, float pause);
    static engine::Action* runActionBreathing(engine::Node* node, float factor);
    static engine::Vec2 getWorldPosition(const engine::Node* node);
    // The node's world position in `target`'s space (its parent's when null).
    static engine::Vec2 getNodePosition(const engine::Node* node,
                                        const engine::Node* target = nullptr);
    static engine::Vec2 getPositionFromTo(const engine::Vec2& point, const engine::Node* from,
                                          const engine::Node* to);
    static engine::ParticleSystem* createParticle(engine::Node* host, engine::Node* node,
                                                  const std::string& file, bool follow,
                                                  const engine::Vec2& offset, float delay);
    static engine::ParticleSystem* createParticle(engine::Node* node, const std::string& file,
                                                  bool follow, const engine::Vec2& offset,
                                                  float delay);
    // Replaces the document's sprite by a bar filling from "LR", "RL", "BT" or else the top.
    static engine::ProgressTimer* createProgressBar(QelLayerJson* document, const std::string& name,
                                                    const std::string& direction);
    // The document in a modal dialog at the screen's centre; a click on `button` (tagged
    // 3103) calls `callback`. Opened at once or after `delay` seconds.
    static SornModalDialog* showDialogOneButton(engine::Node* parent, QelLayerJson* document,
                                                const std::string& button,
                                                QelBase::TouchCallback callback, float delay);
    static SornModalDialog* showDialogTwoButton(engine::Node* parent, QelLayerJson* document,
                                                const std::string& button1,
                                                const std::string& button2,
                                                QelBase::TouchCallback callback, float delay);
    static long randomIntExcept(long n, long a, long b);
    // The texts joined by "|", up to the first null.
    static std::string getStringWithSeparate(const char* first, ...);
    static std::string getFirstCharLower(const std::string& text);
    static std::string getFirstCharUpper(const std::string& text);

    // --- picture paths -----------------------------------------------------------------------
    static std::string getSkeletonSlotFilename(const std::string& dir, const std::string& text,
                                               const std::string& slot, int n, bool withSlotFolder);
    static std::string newImageFilePath(const std::string& path, const std::string& suffix);
};
