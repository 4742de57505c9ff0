/*
 * Checks that files scrambled with the game's key come back plain through engine::FileUtils, while
 * other files come back byte for byte. The fixture points the search path at a temporary folder
 * and turns decrypting on; the tests write files there and read them back as strings or as
 * XmlTable rows. The file utilities and the decrypting reader are both reached through
 * getInstance(), so their state outlives a test, and TearDown turns decrypting off again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GameSettings.h"
#include "config/XmlTable.h"
#include "engine/platform/FileUtils.h"
#include "platform/ResourceScrambler.h"
#include "platform/SornDecryptFileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// The garbling test looks up "notifi" in this text and changes the stored byte at that position,
// so the word has to stay in the first key's value. The second row carries text outside ASCII.
constexpr const char* kTable =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<XML_TABLE>\n"
    "  <MessageTemplate Key=\"notifi:nextday\" Text=\"Zuli misses you!|||Come back!\"/>\n"
    "  <MessageTemplate Key=\"home:hello\" Text=\"你好, Zuli\"/>\n"
    "  <MessageTemplate Key=\"empty\" Text=\"\"/>\n"
    "</XML_TABLE>\n";

// scramble() works in place on the vector, so the string is built from it after the call and keeps
// whatever length the vector then has.
std::string scrambled(const std::string& plain) {
    std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    ResourceScrambler(GameSettings::kResourceKey).scramble(bytes);
    return std::string(bytes.begin(), bytes.end());
}

class SornDecryptFileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
        decrypt->setDecryptEnabled(true, GameSettings::kResourceKey);
    }
    void TearDown() override { decrypt->setDecryptEnabled(false, ""); }

    std::string read(const std::string& name) {
        return engine::FileUtils::getInstance()->getStringFromFile(name);
    }

    SornDecryptFileUtils* decrypt = SornDecryptFileUtils::getInstance();
    TemporaryFolder folder;
};

TEST_F(SornDecryptFileUtilsTest, ScrambledFilesAreReadPlainAndOthersByteForByte) {
    const std::string document = "{\"version\":\"2.1\",\"name\":\"Zuli\"}";
    folder.write("scrambled.json", scrambled(document));
    folder.write("plain.json", document);
    // Two bytes cover very short input, which must also pass through unchanged.
    folder.write("tiny.bin", "ab");
    EXPECT_EQ(read("scrambled.json"), document);
    EXPECT_EQ(read("plain.json"), document);
    EXPECT_EQ(read("tiny.bin"), "ab");
}

TEST_F(SornDecryptFileUtilsTest, DisablingGivesBackTheStoredBytesWithTheirTrailer) {
    const std::string stored = scrambled("hello");
    folder.write("hello.txt", stored);
    ASSERT_EQ(read("hello.txt"), "hello");
    decrypt->setDecryptEnabled(false, "");
    EXPECT_FALSE(decrypt->isDecryptEnabled());
    EXPECT_EQ(read("hello.txt"), stored);
    // Turning decrypting off also has to take the decrypting object out as the installed file
    // reader, not just clear a flag.
    EXPECT_NE(engine::FileUtils::getInstance()->getFileReader().get(),
              decrypt->getFileUtilsInstance());
    decrypt->setDecryptEnabled(true, GameSettings::kResourceKey);
    EXPECT_EQ(read("hello.txt"), "hello");
}

TEST_F(SornDecryptFileUtilsTest, DecryptDataWorksOnLoadedBlocks) {
    const std::string stored = scrambled("block");
    engine::Data data(stored.begin(), stored.end());
    decrypt->decryptData(data);
    EXPECT_EQ(std::string(data.begin(), data.end()), "block");
    // The block is already plain here, so a second call must leave it as it is.
    decrypt->decryptData(data);
    EXPECT_EQ(std::string(data.begin(), data.end()), "block");
}

TEST_F(SornDecryptFileUtilsTest, AnEmptyKeyIsRefusedWithALogLine) {
    decrypt->setDecryptEnabled(false, "");
    // Created after the fixture's decrypting is switched off, so the count covers the refused call
    // alone.
    LogCapture log;
    decrypt->setDecryptEnabled(true, "");
    EXPECT_FALSE(decrypt->isDecryptEnabled());
    EXPECT_EQ(log.count(), 1u);
    EXPECT_NE(engine::FileUtils::getInstance()->getFileReader().get(),
              decrypt->getFileUtilsInstance());
}

TEST_F(SornDecryptFileUtilsTest, AScrambledTableHasTheSameRowsAsThePlainOne) {
    folder.write("configXml/Plain.xml", kTable);
    folder.write("configXml/Scrambled.xml", scrambled(kTable));
    XmlTable plain;
    XmlTable fromScrambled;
    ASSERT_TRUE(plain.parse("configXml/Plain.xml"));
    ASSERT_TRUE(fromScrambled.parse("configXml/Scrambled.xml"));
    ASSERT_EQ(plain.queryAttributes().size(), 3u);
    // With equal row counts, finding each plain key in the other table is enough to show that both
    // hold the same keys.
    ASSERT_EQ(fromScrambled.queryAttributes().size(), plain.queryAttributes().size());
    for (const auto& [key, row] : plain.queryAttributes()) {
        const XmlTableAttributes* other = fromScrambled.queryAttribute(key);
        ASSERT_NE(other, nullptr) << key;
        EXPECT_EQ(other->attributes(), row->attributes()) << key;
    }
}

TEST_F(SornDecryptFileUtilsTest, AGarbledScrambledTableIsRefusedWithALogLine) {
    std::string flipped = scrambled(kTable);
    // The first byte of the first key's value: its high bit makes it no UTF-8 text.
    const size_t key = std::string(kTable).find("notifi");
    // The offset comes from the plain text, so this relies on scrambling keeping byte positions.
    // 'n' is 0x6E and turns into 0xEE, which opens a three-byte UTF-8 sequence that the following
    // 'o' (0x6F) cannot continue.
    flipped[key] = static_cast<char>(flipped[key] ^ 0x80);
    std::vector<std::uint8_t> wrongKey(kTable, kTable + std::string(kTable).size());
    // Scrambled properly, but with a different key from the one SetUp enabled.
    ResourceScrambler("Another32CharacterKeyForTesting1").scramble(wrongKey);
    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"configXml/Flipped.xml", flipped},
        {"configXml/WrongKey.xml", std::string(wrongKey.begin(), wrongKey.end())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(c.name, c.stored);
        LogCapture log;
        XmlTable table;
        EXPECT_FALSE(table.parse(c.name));
        EXPECT_TRUE(table.queryAttributes().empty());
        bool named = false;
        // One single line must hold both the word and the file name; further log lines are
        // allowed.
        for (const std::string& line : log.lines()) {
            named |=
                line.find("damaged") != std::string::npos && line.find(c.name) != std::string::npos;
        }
        EXPECT_TRUE(named) << ::testing::PrintToString(log.lines());
    }
}

}  // namespace
