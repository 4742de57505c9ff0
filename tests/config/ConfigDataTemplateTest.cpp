/*
 * Checks the configuration tables that are looked up by "group:name" keys: sounds and common
 * values built into the program, and messages read from an XML file chosen by language. Each test
 * runs in a temporary folder with small message files, starting in language 1, which is Chinese.
 * Tables fill on first lookup and are shared by the whole process, so the fixture empties them
 * after each test. Changing the language between two lookups must change what the next lookup
 * returns, without an explicit reload.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ConfigLanguageSetting.h"
#include "config/CommonTemplate.h"
#include "config/ConfigLanguage.h"
#include "config/MessageTemplate.h"
#include "config/SoundTemplate.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class ConfigTables : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "configXml");
        engine::UserDefault::setFilePath((dir / "UserDefault.xml").string());
        engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
        // Each file has its own text under the same key, so the text found tells which file was
        // read.
        writeMessages("MessageTemplate_Chinese.xml", "明天见");
        writeMessages("MessageTemplate_French.xml", "A demain");
        writeMessages("MessageTemplate.xml", "See you tomorrow");
        ConfigLanguageSetting::installAsTableLanguage();
        ConfigLanguageSetting::instance()->setCurLanguage(1);
    }

    void TearDown() override {
        // The tables belong to their types and not to the fixture. Records left behind would reach
        // the next test and break its check that nothing is loaded before the first lookup.
        ConfigDataTemplate<SoundTemplate>::reset();
        ConfigDataTemplate<CommonTemplate>::reset();
        ConfigDataTemplateXml<MessageTemplate>::reset();
        ConfigLanguageSetting::release();
        ConfigLanguage::setSource({});
        engine::EngineContext::reset();
    }

    // Adds two awkward rows to every file: a repeated key, where the first row must win, and a row
    // without a key, which must not stop the loading.
    void writeMessages(const std::string& file, const std::string& nextDay) {
        std::ofstream(dir / "configXml" / file)
            << "<XML_TABLE>\n"
            << "  <Row Key=\"notifi:nextday\" Text=\"" << nextDay << "\"/>\n"
            << "  <Row Key=\"notifi:nextday\" Text=\"duplicate\"/>\n"
            << "  <Row Text=\"row without a key\"/>\n"
            << "</XML_TABLE>\n";
    }

    static std::vector<std::string> keys(const std::vector<SoundTemplate*>& records) {
        std::vector<std::string> out;
        for (const SoundTemplate* record : records) out.push_back(record->Key);
        return out;
    }

    // Must stay declared before `dir`, because members are initialised in order of declaration and
    // `dir` takes its value from here.
    TemporaryFolder temporary;
    std::filesystem::path dir = temporary.dir();
};

}  // namespace

TEST_F(ConfigTables, SoundTableHoldsEveryKeyWithItsFiles) {
    // Asking for the records does not load them; the first Tem() does, after which all 110 are
    // there.
    EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::records().size(), 0u) << "loaded lazily";
    const SoundTemplate* shower = ConfigDataTemplate<SoundTemplate>::Tem("Spa:spa_003");
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->File, "sound/sfx_shower.mp3");
    EXPECT_TRUE(shower->Loop);
    EXPECT_EQ(shower->PlayMode, "NoRepetitionRandom");
    EXPECT_FLOAT_EQ(shower->Volume, 1.0f);
    EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::records().size(), 110u);

    const SoundTemplate* ten = ConfigDataTemplate<SoundTemplate>::Tem("Common:choose_01~10");
    ASSERT_NE(ten, nullptr);
    // A record with several sounds holds them in one text separated by colons. Finding the text at
    // position 0 with rfind means that it begins there.
    EXPECT_EQ(ten->File.rfind("sound/choose_001.mp3:sound/choose_002.mp3", 0), 0u);
    // "sound/choose_010.mp3" is 20 characters long, so this compares the end of the list.
    EXPECT_EQ(ten->File.substr(ten->File.size() - 20), "sound/choose_010.mp3");
    EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::Tem("Spa:spa_014")->File,
              "sound/choose_021.mp3:sound/choose_022.mp3:sound/choose_023.mp3:"
              "sound/choose_024.mp3:sound/choose_025.mp3");
    // A row may exist without a file, and Tem() then returns a record with an empty File. An
    // unknown key gives null instead.
    EXPECT_TRUE(ConfigDataTemplate<SoundTemplate>::Tem("Story:006")->File.empty());
    EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::Tem("Vivazovor:033"), nullptr);
    EXPECT_TRUE(ConfigDataTemplate<SoundTemplate>::has("Homepage:002"));
    // Keys are case-sensitive.
    EXPECT_FALSE(ConfigDataTemplate<SoundTemplate>::has("HomePage:002"));
}

// tests/config/fixtures/sound-table.txt holds every row as it should be.
TEST_F(ConfigTables, EverySoundRowMatchesTheTableFile) {
    std::ifstream file(SOUND_TABLE_FILE);
    ASSERT_TRUE(file.is_open()) << SOUND_TABLE_FILE;
    std::set<std::string> listed;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, files, loop;
        // A row has three fields separated by tabs. The last read takes the rest of the line, so
        // any text after "loop" would make the record count as not looping.
        ASSERT_TRUE(std::getline(fields, key, '\t') && std::getline(fields, files, '\t') &&
                    std::getline(fields, loop))
            << line;
        SCOPED_TRACE(key);
        listed.insert(key);
        const SoundTemplate* record = ConfigDataTemplate<SoundTemplate>::Tem(key);
        ASSERT_NE(record, nullptr);
        // A lone "-" in the file stands for a sound without files.
        EXPECT_EQ(record->File, files == "-" ? "" : files);
        EXPECT_EQ(record->Loop, loop == "loop");
        EXPECT_EQ(record->PlayMode, "NoRepetitionRandom");
        EXPECT_FLOAT_EQ(record->Duration, 0.0f);
        EXPECT_FLOAT_EQ(record->Delay, 0.0f);
        EXPECT_TRUE(record->ExclusiveWith.empty());
        EXPECT_FLOAT_EQ(record->Volume, 1.0f);
    }
    // A set counts a repeated row once, so 110 means 110 different keys.
    EXPECT_EQ(listed.size(), 110u);
    // The loop above finds rows missing from the table; this one finds rows the table has too
    // many.
    for (const auto& [key, record] : ConfigDataTemplate<SoundTemplate>::records()) {
        EXPECT_TRUE(listed.count(key)) << "a row the file does not know: " << key;
    }
}

TEST_F(ConfigTables, ListsAWholeGroupInKeyOrder) {
    std::vector<std::string> spa = keys(ConfigDataTemplate<SoundTemplate>::Lis("Spa"));
    ASSERT_EQ(spa.size(), 14u);
    EXPECT_EQ(spa.front(), "Spa:spa_001");
    EXPECT_EQ(spa.back(), "Spa:spa_014");
    EXPECT_TRUE(std::is_sorted(spa.begin(), spa.end()));
    // The colon after the group is optional and changes nothing in the result.
    EXPECT_EQ(keys(ConfigDataTemplate<SoundTemplate>::Lis("Spa:")), spa);
    EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::Lis("Common").size(), 13u);
    // A group matches whole: "Com" is not the beginning of the group "Common".
    EXPECT_TRUE(ConfigDataTemplate<SoundTemplate>::Lis("Com").empty());
    // An empty group selects nothing, not the whole table.
    EXPECT_TRUE(ConfigDataTemplate<SoundTemplate>::Lis("").empty());
    EXPECT_TRUE(ConfigDataTemplate<SoundTemplate>::Lis(":").empty());
    EXPECT_EQ(ConfigDataTemplate<SoundTemplate>::Lis("Vivazovor").size(), 46u);
}

TEST_F(ConfigTables, MessagesReloadFromTheFileOfANewLanguage) {
    using Messages = ConfigDataTemplateXml<MessageTemplate>;
    ASSERT_NE(Messages::Tem("notifi:nextday"), nullptr);
    EXPECT_EQ(Messages::Tem("notifi:nextday")->Text, "明天见");
    ASSERT_NE(Messages::Tem(""), nullptr) << "a row without Key occupies the empty key";
    EXPECT_EQ(Messages::Tem("")->Text, "row without a key");

    // No reset is called here. The lookup itself has to notice the new language and read its file,
    // so the record is fetched again after each switch instead of keeping a pointer.
    ConfigLanguageSetting::instance()->setCurLanguage(2);
    EXPECT_EQ(Messages::Tem("notifi:nextday")->Text, "A demain");
    // Language 7 ends up at the file without a language in its name.
    ConfigLanguageSetting::instance()->setCurLanguage(7);
    EXPECT_EQ(Messages::Tem("notifi:nextday")->Text, "See you tomorrow");
    EXPECT_EQ(MessageTemplate::fileForLanguage("Korean"), "configXml/MessageTemplate_Korean.xml");
}

TEST_F(ConfigTables, CommonRecordsFollowTheStoreChannelOfTheLanguage) {
    using Common = ConfigDataTemplate<CommonTemplate>;
    // Copied into strings, because the values are compared after the language has changed and the
    // records with it.
    std::string chineseStore = Common::Tem("Google:THIS_APP_STORE_URL")->Value;
    std::string chineseShare = Common::Tem("Google:EMAIL_SHARE")->Value;
    EXPECT_EQ(Common::records().size(), 7u);
    ConfigLanguageSetting::instance()->setCurLanguage(0);
    std::string store = Common::Tem("Google:THIS_APP_STORE_URL")->Value;
    EXPECT_NE(store, chineseStore);
    EXPECT_EQ(store.rfind("market://", 0), 0u);
    EXPECT_EQ(Common::Tem("Google:THIS_APP_STORE_URL_LONG")->Value.rfind("https://", 0), 0u);

    std::string appId = Common::Tem("Google:THIS_APP_ID")->Value;
    EXPECT_EQ(appId.size(), 13u);
    for (char c : appId) EXPECT_TRUE(std::isupper(c) || std::isdigit(c)) << appId;

    std::string feedback = Common::Tem("Google:EMAIL_FEEDBACK")->Value;
    EXPECT_NE(feedback.find('@'), std::string::npos);
    // "(Android) V" has 11 characters, so the subject must end with exactly this.
    EXPECT_EQ(feedback.substr(feedback.size() - 11), "(Android) V");
    for (const std::string& share : {chineseShare, Common::Tem("Google:EMAIL_SHARE")->Value}) {
        EXPECT_EQ(share.front(), '|');
        EXPECT_EQ(share.back(), '|');
        // The first and last positions agree when the marker occurs once, but also when it is
        // absent, since both are then npos. The next check rules that out.
        EXPECT_EQ(share.find("%s"), share.rfind("%s")) << "exactly one place for the link";
        EXPECT_NE(share.find("%s"), std::string::npos);
    }
    EXPECT_TRUE(Common::Tem("Google:GOOGLE_ADS_ID")->Value.empty());
}
