/*
 * Holds the career's characters and moves their ranking after each task. The table is built on
 * first use from stored records, with the built-in rows as fallback. A task result changes the
 * heroine first, then the current competitor, then lets the others drift; after that ranks are
 * exchanged and the records are written to the settings. Table keys are the row numbers of the
 * built-in list cast to NPC, so the two must stay in step.
 */
#include <array>
#include <cinttypes>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "game/career/MUtils.h"
#include "platform/QelUtils.h"

namespace {

constexpr const char* kTag = "MUtils";

struct CharacterRow {
    const char* name;
    NPCKind kind;
    const char* ranking;  // rank, level, roles, fans of a fresh install
};

// A row's index becomes its NPC value, so rows must keep the order of the enum. Casting characters
// have no ranking, and their null text must not reach the parser.
constexpr std::array<CharacterRow, 9> kCharacters{{
    {"Michelle", NPCKindCompetitor, "5,1,1,800"},
    {"Jennifer", NPCKindCompetitor, "4,3,4,1100"},
    {"Vanessa", NPCKindCompetitor, "3,5,7,5800"},
    {"Karen", NPCKindStar, "2,10,17,9354"},
    {"Nicole", NPCKindStar, "1,20,30,15000"},
    {"John", NPCKindCasting, nullptr},
    {"Alan", NPCKindCasting, nullptr},
    {"Kelly", NPCKindCasting, nullptr},
    {"Zuli", NPCKindHeroine, "6,1,0,0"},
}};

bool isCharacter(int value) {
    return value >= NPCMichelle && value <= NPCZuli;
}

// Exactly four decimal numbers separated by commas.
bool parseRanking(const std::string& text, NPCInfo& info) {
    int rank = 0;
    int level = 0;
    int roles = 0;
    int fans = 0;
    int used = 0;
    // The %n stores how many characters were read and is not counted in the result, which exposes
    // trailing text: "5,1,1,800" reads 9 of 9 characters, while "5,1,1,800x" also yields four
    // numbers but reads 9 of 10 and is refused.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%n", &rank, &level, &roles, &fans, &used) != 4 ||
        static_cast<size_t>(used) != text.size() || rank < 1 || level < 0 || roles < 0 ||
        fans < 0) {
        return false;
    }
    // Written only after all checks, so a refused record leaves the info as it was.
    info.rank = rank;
    info.level = level;
    info.roles = roles;
    info.fans = fans;
    return true;
}

void readRanking(const CharacterRow& row, NPCInfo& info) {
    const std::string key = MUtils::npcKey(row.name);
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(key, "");
    if (!stored.empty() && parseRanking(stored, info)) return;
    // A missing record is normal on a fresh install and stays silent; only a damaged one is
    // logged.
    if (!stored.empty()) {
        engine::logWarning(kTag, "damaged ranking record %s (\"%s\"): starting from the defaults",
                           key.c_str(), stored.c_str());
    }
    parseRanking(row.ranking, info);
}

// The first call may build the table. The reference points into the map and holds until the table
// is cleared.
NPCInfo& heroine() {
    return *MUtils::getNPCInfo(NPCZuli);
}

// Every character but the heroine and the current competitor drifts by up to 5 %; one that
// gained also climbs a level.
void driftOthers() {
    for (auto& [npc, info] : MUtils::s_allNPCInfo) {
        if (info.kind == NPCKindCasting || npc == MUtils::s_self ||
            npc == MUtils::s_lastCompetitor) {
            continue;
        }
        // For draws from 0 to 10 the factor runs from 0.95 to 1.05. The cast drops the fraction:
        // 9354 fans at 1.05 make 9821.7, stored as 9821.
        const double factor = 1.0 + (QelUtils::randomInt(11) - 5) * 0.01;
        info.fans = static_cast<int>(info.fans * factor);
        if (factor > 1.0) {
            info.level += 1;
            info.roles += static_cast<int>(QelUtils::randomInt(2));
        }
    }
}

}  // namespace

std::string MUtils::npcKey(const std::string& name) {
    return "Vantelle" + name;
}

void MUtils::initAllNPCInfo() {
    s_allNPCInfo.clear();
    for (size_t i = 0; i < kCharacters.size(); ++i) {
        const CharacterRow& row = kCharacters[i];
        NPCInfo info;
        info.name = row.name;
        info.kind = row.kind;
        if (row.kind != NPCKindCasting) readRanking(row, info);
        if (row.kind == NPCKindCompetitor || row.kind == NPCKindStar) {
            info.skin = static_cast<int>(QelUtils::randomInt(2));
        }
        if (row.kind == NPCKindHeroine) getCharisma();
        s_allNPCInfo[static_cast<NPC>(i)] = info;
    }
}

NPCInfo* MUtils::getNPCInfo(NPC npc) {
    // Checked before the lookup because operator[] would add an empty entry for an unknown value.
    if (!isCharacter(npc)) return nullptr;
    if (s_allNPCInfo.empty()) initAllNPCInfo();
    return &s_allNPCInfo[npc];
}

std::string MUtils::getNPCName(NPC npc) {
    const NPCInfo* info = getNPCInfo(npc);
    return info != nullptr ? info->name : "";
}

std::string MUtils::getNPCSkin(NPC npc) {
    const NPCInfo* info = getNPCInfo(npc);
    return info != nullptr && info->skin == 1 ? "02" : "01";
}

void MUtils::changeNPCSkin(NPC npc) {
    if (NPCInfo* info = getNPCInfo(npc)) info->skin = info->skin == 1 ? 0 : 1;
}

void MUtils::changeCompetitorSkin() {
    changeNPCSkin(static_cast<NPC>(s_lastCompetitor));
}

void MUtils::saveNPCInfo() {
    if (s_allNPCInfo.empty()) initAllNPCInfo();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    for (const auto& [npc, info] : s_allNPCInfo) {
        if (info.kind == NPCKindCasting) continue;
        // Four ints of at most 11 characters, three commas and the terminator need 48 bytes. The
        // format must stay the one parseRanking accepts.
        char record[64];
        std::snprintf(record, sizeof record, "%d,%d,%d,%d", info.rank, info.level, info.roles,
                      info.fans);
        settings->setStringForKey(npcKey(info.name), record);
    }
    settings->flush();
}

void MUtils::sortNPCByFans() {
    if (s_allNPCInfo.empty()) initAllNPCInfo();
    for (int i = NPCMichelle; i <= NPCZuli; ++i) {
        for (int j = i + 1; j <= NPCZuli; ++j) {
            NPCInfo& a = s_allNPCInfo[static_cast<NPC>(i)];
            NPCInfo& b = s_allNPCInfo[static_cast<NPC>(j)];
            if (a.kind == NPCKindCasting || b.kind == NPCKindCasting) continue;
            // Entries stay in place and only rank numbers move, with 1 the best. A heroine with
            // 864 fans and rank 6 takes rank 5 from a character with 800 fans; equal fans change
            // nothing.
            if ((a.fans > b.fans && a.rank > b.rank) || (b.fans > a.fans && b.rank > a.rank)) {
                std::swap(a.rank, b.rank);
            }
        }
    }
}

void MUtils::increaseSelfFans() {
    NPCInfo& self = heroine();
    // A heroine without fans would stay at zero under any factor, so she starts from 800: her
    // first win below level 15 gives 800 * 1.08 = 864.
    const int fans = self.fans == 0 ? 800 : self.fans;
    const double factor = self.level < 15 ? 1.08 : self.level < 30 ? 1.15 : 1.2;
    self.fans = static_cast<int>(fans * factor);
    // Null when the current competitor is not a character; then only the heroine and the drifting
    // others change.
    if (NPCInfo* competitor = getNPCInfo(static_cast<NPC>(s_lastCompetitor))) {
        competitor->fans = static_cast<int>(competitor->fans * 0.95);
    }
    driftOthers();
}

void MUtils::decreaseSelfFans() {
    NPCInfo& self = heroine();
    const double factor = self.level < 15 ? 0.95 : self.level < 30 ? 0.92 : 0.9;
    self.fans = static_cast<int>(self.fans * factor);
    if (NPCInfo* competitor = getNPCInfo(static_cast<NPC>(s_lastCompetitor))) {
        competitor->fans = static_cast<int>(competitor->fans * 1.1);
        // The static restart flag decides here, so a repeated task does not raise the competitor's
        // level again.
        if (!s_isRestartTask) {
            competitor->level += 1;
            competitor->roles += static_cast<int>(QelUtils::randomInt(2));
        }
    }
    driftOthers();
}

void MUtils::updateTaskResult(bool isRestart) {
    NPCInfo& self = heroine();
    // A tie counts as a loss.
    if (s_selfScore > s_competitorScore) {
        if (!isRestart) {
            // Raised before the fans are computed, so a win at level 14 already earns the 1.15
            // factor of level 15.
            self.level += 1;
            g_isLevelUp = true;
        }
        self.roles += 1;
        increaseSelfFans();
    } else {
        decreaseSelfFans();
    }
    // Ranks depend on the new fans, and saving comes last so that the stored records contain the
    // new ranks.
    sortNPCByFans();
    saveNPCInfo();
}
