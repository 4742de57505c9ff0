/*
 * Holds the table of casting tasks, draws the next task and judges whether the outfit meets it.
 * Lookups go through `getTaskInfo`, which fills `s_allTaskInfo` when it is empty. Both `getTask`
 * overloads record a new draw in `s_lastTask`, and `isDressedUp` judges the outfit against that
 * task.
 */
#include <array>

#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "platform/QelUtils.h"

namespace {

struct TaskRow {
    NPC owner;
    NPC competitor;
    const char* categories;
    const char* items;
};

// The row index is the task number, so rows must stay grouped by owner, three each, in the order
// of the NPC values. Pieces between bars in `categories` and `items` pair up by position.
constexpr std::array<TaskRow, 9> kTasks{{
    {NPCJohn, NPCJennifer, "waist|pants", "04,10|06"},
    {NPCJohn, NPCJennifer, "waist|pants|dress|coat", "02|04,20|11,18|06"},
    {NPCJohn, NPCJennifer, "waist|dress|coat", "04,10|03|15"},
    {NPCAlan, NPCMichelle, "pants|dress|coat", "07,09|02,09,12,14,19|04,07"},
    {NPCAlan, NPCMichelle, "waist|pants|dress|coat", "05,14|13,15|15|05"},
    {NPCAlan, NPCMichelle, "waist|pants|dress|coat", "08,20|08,12,17,20|01,05,11,18|14"},
    {NPCKelly, NPCVanessa, "dress", "04,20"},
    {NPCKelly, NPCVanessa, "dress", "06"},
    {NPCKelly, NPCVanessa, "dress|coat", "07,11|10"},
}};

constexpr int kTasksPerOwner = 3;

std::vector<std::string> pieces(const std::string& text, const char* delimiter) {
    std::vector<std::string> out;
    QelUtils::split(text, delimiter, out);
    return out;
}

bool isTask(int value) {
    return value >= Task0 && value <= Task8;
}

const std::string* choiceOfCategory(const std::string& category) {
    if (category == "waist") return &g_flagWaist;
    if (category == "pants") return &g_flagPants;
    if (category == "dress") return &g_flagDress;
    if (category == "coat") return &g_flagCoat;
    if (category == "shoes") return &g_flagShoes;
    return nullptr;
}

}  // namespace

void MUtils::initAllTaskInfo() {
    // Rebuilding also sets the `finished` flags back to false.
    s_allTaskInfo.clear();
    for (size_t i = 0; i < kTasks.size(); ++i) {
        const TaskRow& row = kTasks[i];
        s_allTaskInfo[static_cast<Task>(i)] =
            TaskInfo{row.categories, row.items, false, row.owner, row.competitor};
    }
}

// The pointer leads into the map, so it must not be kept across a clear or rebuild of the table.
TaskInfo* MUtils::getTaskInfo(Task task) {
    if (!isTask(task)) return nullptr;
    if (s_allTaskInfo.empty()) initAllTaskInfo();
    return &s_allTaskInfo[task];
}

int MUtils::getTask(bool newRandom) {
    if (newRandom) {
        // `TaskNone` is 9, outside 0 to 8, so the first draw excludes nothing; later draws never
        // repeat the last task.
        s_lastTask = static_cast<int>(randomIntExcept(kTasks.size(), s_lastTask, s_lastTask));
    }
    return s_lastTask;
}

int MUtils::getTask(NPC owner) {
    if (owner < NPCJohn || owner > NPCKelly) return s_lastTask;
    // For Alan this is 3 * (6 - 5) = 3, so his draw lies in 3 to 5.
    const int first = kTasksPerOwner * (owner - NPCJohn);
    // Starting from the last task forces at least one draw. It bars at most one of the owner's
    // three tasks, so two or more remain.
    int task = s_lastTask;
    while (task == s_lastTask) task = first + static_cast<int>(QelUtils::randomInt(kTasksPerOwner));
    s_lastTask = task;
    return s_lastTask;
}

void MUtils::setTaskFinished(Task task, bool finished) {
    if (TaskInfo* info = getTaskInfo(task)) info->finished = finished;
}

bool MUtils::isTaskFinished(Task task) {
    const TaskInfo* info = getTaskInfo(task);
    return info != nullptr && info->finished;
}

NPC MUtils::getTaskOwner(Task task) {
    const TaskInfo* info = getTaskInfo(task);
    return info != nullptr ? info->owner : NPCNone;
}

NPC MUtils::getTaskCompetitor(Task task) {
    const TaskInfo* info = getTaskInfo(task);
    return info != nullptr ? info->competitor : NPCNone;
}

// One matching item in one category is enough: for Task0, waist "10" is found in "04,10" and the
// pants no longer matter. Categories without a choice are passed over.
bool MUtils::isDressedUp() {
    const TaskInfo* info = getTaskInfo(static_cast<Task>(s_lastTask));
    if (info == nullptr) return false;
    const std::vector<std::string> categories = pieces(info->categories, "|");
    const std::vector<std::string> items = pieces(info->items, "|");
    if (categories.size() != items.size()) return false;
    for (size_t i = 0; i < categories.size(); ++i) {
        if (items[i].empty()) continue;
        const std::string* choice = choiceOfCategory(categories[i]);
        if (choice == nullptr || choice->empty()) continue;
        for (const std::string& item : pieces(items[i], ",")) {
            if (item == *choice) return true;
        }
    }
    return false;
}
