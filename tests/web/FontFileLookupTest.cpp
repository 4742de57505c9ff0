/*
 * Checks how FontFileLookup picks a font file by family name or by character from the folders it
 * is given. The fixture copies real fonts into two temporary folders and adds files that aren't
 * fonts. The folder list is static and its order decides the fallback, so each test sets its own
 * list first and TearDown empties it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/2d/FontFileLookup.h"

using engine::FontFileLookup;
namespace fs = std::filesystem;

namespace {

// Fonts from Debian's packages (fonts-comfortaa, fonts-dejavu-core), copied into two folders
// the way the web page brings them: the fallback font, then the house font.
class FontFileLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("web_fonts_" + std::to_string(::getpid()));
        house = root / "house";
        fallback = root / "fallback";
        fs::create_directories(house);
        fs::create_directories(fallback);
        for (const char* name : {"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf"}) {
            copy("/usr/share/fonts/truetype/comfortaa/" + std::string(name), house / name);
        }
        copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fallback / "DejaVuSans.ttf");
        std::ofstream(house / "notes.txt") << "not a font";
        // Has a font's extension and sorts before the Comfortaa files, so a lookup that trusted
        // names alone would choose it as the first font.
        std::ofstream(house / "Broken.ttf") << "not a font either";
    }
    void TearDown() override {
        FontFileLookup::setFolders({});
        fs::remove_all(root);
    }
    static void copy(const fs::path& from, const fs::path& to) {
        // A failed ASSERT leaves only this function, so SetUp carries on with the next font, but
        // the test body is then not run.
        ASSERT_TRUE(fs::exists(from)) << from << " missing: run scripts/setup";
        fs::copy_file(from, to);
    }

    fs::path root, house, fallback;
};

TEST_F(FontFileLookupTest, FamiliesAreFoundInAnyCaseRegularStyleFirst) {
    FontFileLookup::setFolders({fallback.string(), house.string()});
    struct Case {
        const char* family;
        fs::path file;
        const char* answeredFamily;
    };
    // Bold comes before Regular by file name, so getting Regular shows that the style is looked
    // at. The answered family is spelled as the font has it, not as the caller asked.
    for (const Case& c : {
             Case{"Comfortaa", house / "Comfortaa-Regular.ttf", "Comfortaa"},
             Case{"comfortaa", house / "Comfortaa-Regular.ttf", "Comfortaa"},
             Case{"DejaVu Sans", fallback / "DejaVuSans.ttf", "DejaVu Sans"},
             // Unknown and generic names: the first font of the first folder.
             Case{"Nonexistent Sans", fallback / "DejaVuSans.ttf", "DejaVu Sans"},
             Case{"sans-serif", fallback / "DejaVuSans.ttf", "DejaVu Sans"},
         }) {
        FontFileLookup::Match found = FontFileLookup::find(c.family);
        EXPECT_EQ(found.file, c.file.string()) << c.family;
        EXPECT_EQ(found.family, c.answeredFamily) << c.family;
    }
}

TEST_F(FontFileLookupTest, CharactersComeFromTheFirstFontThatHasThem) {
    FontFileLookup::setFolders({house.string(), fallback.string()});
    // Here the plain file order decides, with no preference for Regular, so the bold file answers.
    // The house folder is now first, which makes the other one the fallback.
    EXPECT_EQ(FontFileLookup::fileFor(U'A'), (house / "Comfortaa-Bold.ttf").string());
    // The snowman is not in the house font.
    EXPECT_EQ(FontFileLookup::fileFor(U'\u2603'), (fallback / "DejaVuSans.ttf").string());
    EXPECT_EQ(FontFileLookup::fileFor(U'\U0010FFFD'), "") << "a private-use character nobody has";
}

TEST_F(FontFileLookupTest, NewFoldersReplaceTheOldOnes) {
    FontFileLookup::setFolders({house.string()});
    // The unknown family falls back to the first folder's font, so the answer names a different
    // family than the one asked for.
    EXPECT_EQ(FontFileLookup::find("DejaVu Sans").family, "Comfortaa") << "not in these folders";
    FontFileLookup::setFolders({fallback.string()});
    EXPECT_EQ(FontFileLookup::find("DejaVu Sans").file, (fallback / "DejaVuSans.ttf").string());
    // A folder that doesn't exist is no error; it leaves nothing to find, and both lookups answer
    // with an empty path.
    FontFileLookup::setFolders({(root / "missing").string()});
    EXPECT_EQ(FontFileLookup::find("Comfortaa").file, "") << "no fonts at all";
    EXPECT_EQ(FontFileLookup::fileFor(U'A'), "");
}

}  // namespace
