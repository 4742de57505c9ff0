/*
 * Builds the sound records from a table written in code instead of a data file. Small helpers turn
 * bare file stems into full paths, joined by ":" where a key has several files, and soundRows
 * pairs these with their keys. The loader copies each row into a record, and the inherited lookups
 * trigger it on first use. The table itself is the same for every language, but a language change
 * still drops and rebuilds the records, so record pointers must not be kept across one.
 */
#include "config/SoundTemplate.h"

#include <memory>
#include <string>

namespace {

// Only the columns that vary between rows. Everything else in a record stays at the defaults of
// SoundTemplate: "NoRepetitionRandom", no duration or delay, no exclusions and volume 1. A row
// that needs another value there needs a new field here and a matching assignment in InitData.
struct SoundRow {
    const char* key;
    std::string file;
    bool loop = false;
};

// "sound/<stem><first>.mp3" to "...<last>.mp3" joined by ":", numbers padded to `width`.
std::string numberedFiles(const char* stem, int first, int last, int width = 3) {
    // With "choose_", 21 and 25 the result runs from "sound/choose_021.mp3" to
    // "sound/choose_025.mp3", five paths with four separators. Both ends are included, and a first
    // number above the last gives an empty string.
    std::string files;
    for (int n = first; n <= last; ++n) {
        std::string number = std::to_string(n);
        // Pads 1 to "001" and 10 to "010" at width 3. The test also guards the subtraction, which
        // is unsigned: a number already longer than the width would otherwise wrap round to a huge
        // count of zeros. Such a number is kept whole.
        if (static_cast<int>(number.size()) < width) number.insert(0, width - number.size(), '0');
        // The separator goes in front of each path but the first, so the list has no empty piece
        // at either end.
        if (!files.empty()) files += ':';
        files += std::string("sound/") + stem + number + ".mp3";
    }
    return files;
}

std::string sound(const char* name) {
    return std::string("sound/") + name + ".mp3";
}

// For files that are listed by name: {"choose_011", "choose_012"} becomes
// "sound/choose_011.mp3:sound/choose_012.mp3". One name gives the same text as sound(), and an
// empty list gives an empty string.
std::string sounds(std::initializer_list<const char*> names) {
    std::string files;
    for (const char* name : names) {
        if (!files.empty()) files += ':';
        files += sound(name);
    }
    return files;
}

// The paths from choose_001 to choose_010, shared by three keys. It is filled during static
// initialisation, so the table must not be loaded from a static initialiser in another source
// file, which may run earlier.
const std::string kChooseTen = numberedFiles("choose_", 1, 10);

// Makes a new vector on each call, so the caller may move strings out of it. Keys must be unique,
// as a repeated one is dropped when the records are added. They are matched exactly, capitals
// included, and the part before ":" is the group that Lis selects by: "Homepage:002" is therefore
// not found in the group "HomePage". A key's name need not match its file, as "Common:choose_26"
// uses choose_17, and several keys may share one file. Keys with an empty file still get a record,
// so has() answers true for them.
std::vector<SoundRow> soundRows() {
    return {
        // Common
        {"Common:button", sound("button")},
        {"Common:button02", sound("button")},
        {"Common:button03", sound("button03")},
        {"Common:camera", sound("camera")},
        {"Common:close", sound("close")},
        {"Common:popup", sound("popup")},
        {"Common:choose_26", sound("choose_17")},
        {"Common:choose_27", sound("choose_18")},
        {"Common:choose_13", sound("choose_19")},
        {"Common:choose_14", sound("choose_20")},
        {"Common:choose_01~10", kChooseTen},
        {"Common:UI", sound("UI")},
        {"Common:Effect", sound("Effect")},
        // Background music
        {"BGM:homePage", sound("background1")},
        {"BGM:map", sound("background2")},
        {"BGM:story", sound("background1")},
        {"BGM:spa", sound("background3")},
        {"BGM:makeUp", sound("background3")},
        {"BGM:dressUp", sound("background3")},
        {"BGM:Vivazovor", sound("background5")},
        {"BGM:Training", sound("background5")},
        {"BGM:show01", sound("background4")},
        {"BGM:show02", sound("background4")},
        {"BGM:show03", sound("background6")},
        {"BGM:task", sound("background7")},
        // Home page (the two keys differ in capitals on purpose)
        {"HomePage:001", sound("Zuli_001")},
        {"Homepage:002", sound("Homepage_002")},
        // Spa
        {"Spa:spa_001", sound("spa_flower")},
        {"Spa:spa_002", sound("spa_facial_cleanser")},
        {"Spa:spa_003", sound("sfx_shower"), true},
        {"Spa:spa_004", sound("spa_facial_cleanser")},
        {"Spa:spa_005", sound("spa_steam"), true},
        {"Spa:spa_006", sound("spa_essence")},
        {"Spa:spa_007", sound("spa_paste")},
        {"Spa:spa_008", sound("spa_clip")},
        {"Spa:spa_009", sound("spa_essence")},
        {"Spa:spa_010", sound("spa_essence")},
        {"Spa:spa_011", sound("choose_17")},
        {"Spa:spa_012", sound("choose_18")},
        {"Spa:spa_013", sounds({"choose_011", "choose_012"})},
        {"Spa:spa_014", numberedFiles("choose_", 21, 25)},
        // Makeup
        {"MakeUp:001", sounds({"choose_013", "choose_014"})},
        {"MakeUp:002", sound("choose_17")},
        {"MakeUp:003", sound("choose_18")},
        {"MakeUp:004", sound("MakeUp_004")},
        {"MakeUp:005", sound("MakeUp_005")},
        {"MakeUp:006", kChooseTen},
        {"MakeUp:007", sound("MakeUp_007")},
        // Dress-up
        {"DressUp:001", sounds({"choose_015", "choose_016"})},
        {"DressUp:002", sound("choose_17")},
        {"DressUp:003", sound("choose_18")},
        {"DressUp:004", sound("Common_menu")},
        {"DressUp:005", kChooseTen},
        // Career: auditions and tasks
        {"Vivazovor:001", sounds({"choose_017", "choose_018"})},
        {"Vivazovor:002", sounds({"Zuli_006", "Zuli_007"})},
        {"Vivazovor:003", sound("Zuli_014")},
        {"Vivazovor:004", sound("John_001")},
        {"Vivazovor:005", sound("Zuli_015")},
        {"Vivazovor:006", sound("John_004")},
        {"Vivazovor:007", sound("John_002")},
        {"Vivazovor:008", sound("Zuli_016")},
        {"Vivazovor:009", sound("John_005")},
        {"Vivazovor:010", sound("John_003")},
        {"Vivazovor:011", sound("Zuli_017")},
        {"Vivazovor:012", sound("John_006")},
        {"Vivazovor:013", sound("Alan_001")},
        {"Vivazovor:014", sound("Zuli_018")},
        {"Vivazovor:015", sound("Alan_002")},
        {"Vivazovor:016", sound("Zuli_021")},
        {"Vivazovor:017", sound("Zuli_019")},
        {"Vivazovor:018", sound("Alan_003")},
        {"Vivazovor:019", sound("Zuli_022")},
        {"Vivazovor:020", sound("Zuli_020")},
        {"Vivazovor:021", sound("Alan_004")},
        {"Vivazovor:022", sound("Zuli_023")},
        {"Vivazovor:023", sound("Zuli_024")},
        {"Vivazovor:024", sound("Kelly_001")},
        {"Vivazovor:025", sound("Zuli_025")},
        {"Vivazovor:026", sound("Kelly_004")},
        {"Vivazovor:027", sound("Kelly_002")},
        {"Vivazovor:028", sound("Zuli_026")},
        {"Vivazovor:029", sound("Kelly_005")},
        {"Vivazovor:030", sound("Kelly_003")},
        {"Vivazovor:031", sound("Zuli_027")},
        {"Vivazovor:032", sound("Kelly_006")},
        {"Vivazovor:035", sound("John_007")},
        {"Vivazovor:036", sound("John_008")},
        {"Vivazovor:037", sound("Alan_005")},
        {"Vivazovor:038", sound("Alan_006")},
        {"Vivazovor:039", sound("Kelly_007")},
        {"Vivazovor:040", sound("Kelly_008")},
        {"Vivazovor:041", sound("P001_1006")},
        {"Vivazovor:042", sound("Vivazovor_042"), true},
        {"Vivazovor:044", sound("spa_glitter")},
        {"Vivazovor:045", sound("Vivazovor_045")},
        {"Vivazovor:046", sound("Vivazovor_046")},
        {"Vivazovor:047", sound("Vivazovor_047")},
        {"Vivazovor:048", sound("Vivazovor_046")},
        {"Vivazovor:049", ""},
        // Show
        {"Show:001", sounds({"Zuli_010", "Zuli_011", "Zuli_012", "Zuli_013"})},
        // Training
        {"Training:001", sounds({"choose_019", "choose_020"})},
        {"Training:002", sounds({"Zuli_008", "Zuli_009"})},
        {"Training:003", sound("P001_1007")},
        {"Training:004", ""},
        // Story
        {"Story:001", sound("Zuli_002")},
        {"Story:002", sound("Zuli_003")},
        {"Story:003", sound("Zuli_004")},
        {"Story:004", sound("Zuli_005")},
        {"Story:005", sound("Narrator_001")},
        {"Story:006", ""},
    };
}

}  // namespace

void SoundTemplate::InitData() {
    if (!ConfigDataTemplate<SoundTemplate>::beginLoad()) return;
    // The temporary vector lives until the loop ends, and the non-const reference is what allows
    // the file text to be moved out below.
    for (SoundRow& row : soundRows()) {
        auto record = std::make_unique<SoundTemplate>();
        // The key is copied from a string literal into the record, which then no longer depends on
        // the row.
        record->Key = row.key;
        record->File = std::move(row.file);
        record->Loop = row.loop;
        ConfigDataTemplate<SoundTemplate>::add(std::move(record));
    }
}
