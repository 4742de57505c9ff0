/*
 * Keeps the career's progress: charisma, the two scores of a contest, achievements and the static
 * tables. Charisma and achievements are written to the user settings and flushed when changed,
 * while scores stay in memory. `getScore` judges the outfit through `isDressedUp` and the face
 * through `isMakeup`, so the task, outfit and make-up must be settled before it runs; nonzero
 * scores then stand until `clearScore`.
 */
#include <algorithm>
#include <cstdio>

#include "engine/2d/RenderTexture.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"
#include "engine/platform/UserDefault.h"
#include "game/career/MUtils.h"
#include "game/dressup/OutfitGlobals.h"
#include "game/makeover/MakeupGlobals.h"
#include "platform/QelUtils.h"

bool g_isLevelUp = false;

int MUtils::s_lastTask = TaskNone;
int MUtils::s_lastCompetitor = NPCNone;
int MUtils::s_self = NPCZuli;
// Negative means not loaded yet; `getCharisma` then reads the settings.
int MUtils::s_charisma = -1;
int MUtils::s_selfScore = 0;
int MUtils::s_competitorScore = 0;
bool MUtils::s_isSelfWin = false;
bool MUtils::s_isRestartTask = false;
int MUtils::s_lastGameNumber = 0;
std::map<NPC, NPCInfo> MUtils::s_allNPCInfo;
std::map<Task, TaskInfo> MUtils::s_allTaskInfo;

namespace {

const std::string kCharismaKey = "VantelleZuliCharisma";
// A painted layer counts once this many of its pixels are clearly painted.
constexpr int kPaintedPixels = 100;
constexpr uint8_t kPaintedAlpha = 100;

void storeCharisma() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(kCharismaKey, MUtils::s_charisma);
    settings->flush();
}

int paintedPixels(engine::RenderTexture* layer) {
    const auto image = engine::RefPtr<engine::Image>::adopt(layer->newImage());
    if (!image) return 0;
    const unsigned char* pixels = image->getData();
    const size_t count = static_cast<size_t>(image->getWidth()) * image->getHeight();
    int painted = 0;
    // Stops at 101 painted pixels, which is enough for the caller's test, so the result is not a
    // full count. Alpha is the fourth byte of a pixel.
    for (size_t i = 0; i < count && painted <= kPaintedPixels; ++i) {
        if (pixels[i * 4 + 3] > kPaintedAlpha) ++painted;
    }
    return painted;
}

}  // namespace

int MUtils::getCharisma() {
    if (s_charisma < 0) {
        const int stored = engine::UserDefault::getInstance()->getIntegerForKey(kCharismaKey, 0);
        s_charisma = std::clamp(stored, 0, kCharismaMax);
    }
    return s_charisma;
}

void MUtils::increaseCharisma(int amount) {
    s_charisma = std::min(getCharisma() + amount, kCharismaMax);
    storeCharisma();
}

void MUtils::decreaseCharisma(int amount) {
    s_charisma = std::max(getCharisma() - amount, 0);
    storeCharisma();
}

void MUtils::clearScore() {
    s_selfScore = 0;
    s_competitorScore = 0;
}

void MUtils::getScore() {
    // Scores already drawn are kept, so calling again cannot change the outcome.
    if (s_selfScore != 0 || s_competitorScore != 0) return;
    const bool dressed = isDressedUp();
    int self = static_cast<int>(QelUtils::randomInt(16)) + 50;
    if (isMakeup()) self += static_cast<int>(QelUtils::randomInt(6)) + 10;
    if (dressed) self += 20;
    // With draws from 0 to n - 1, an outfit that misses the task reaches at most 65 + 15 = 80
    // against at least 83, a sure loss. One that meets it gives 70 to 85, or 80 to 100 with
    // make-up, against 68 to 83.
    int competitor = static_cast<int>(QelUtils::randomInt(16)) + (dressed ? 68 : 83);
    // A tie goes to the competitor: 80 against 80 becomes 80 against 81.
    if (competitor == self) competitor = self + 1;
    s_selfScore = self;
    s_competitorScore = competitor;
    s_isSelfWin = competitor < self;
}

// Needs three signs of make-up. The eye and mascara choices give two at most and the only true
// result comes from the loop, so at least one painted layer is required. Layer 0 is not looked at.
bool MUtils::isMakeup() {
    if (g_makeUpVector.empty()) return false;
    int count = 0;
    if (!g_flagEye.empty() && g_flagEye != "01") ++count;
    if (!g_flagMascaraStyle.empty()) ++count;
    for (size_t i = 1; i < g_makeUpVector.size(); ++i) {
        engine::RenderTexture* layer = g_makeUpVector[i];
        if (layer == nullptr || paintedPixels(layer) <= kPaintedPixels) continue;
        if (count >= 2) return true;
        ++count;
    }
    return false;
}

std::string MUtils::achievementKey(int n) {
    char key[48];
    std::snprintf(key, sizeof key, "VantelleZuliAchievement%03d", n);
    return key;
}

bool MUtils::isAchievementReached(int n) {
    return engine::UserDefault::getInstance()->getBoolForKey(achievementKey(n), false);
}

void MUtils::setAchievementReached(int n) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(achievementKey(n), true);
    settings->flush();
}

void MUtils::clearAllData() {
    clearMakeupGlobals();
    clearOutfitGlobals();
    clearTask();
    clearScore();
}

void MUtils::resetCareerTables() {
    s_allNPCInfo.clear();
    s_allTaskInfo.clear();
    // Drops only the value in memory; the next `getCharisma` reads the saved one again.
    s_charisma = -1;
    s_lastTask = TaskNone;
    s_lastCompetitor = NPCNone;
    clearScore();
    s_isSelfWin = false;
    s_isRestartTask = false;
    g_isLevelUp = false;
}
