/*
 * Reads the shipped message tables from the folder named by VANTELLE_ASSETS and checks that each
 * language has the three reminder texts in two or three variants. Decryption has to be switched on
 * before the first table is parsed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ResourceDecryption.h"
#include "config/GameSettings.h"
#include "config/XmlTable.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "platform/QelUtils.h"
#include "platform/SornDecryptFileUtils.h"

// The message tables of the content, read the way the game reads them: through the decrypting
// reader, since the build scrambles them.
TEST(MessageTables, EveryLanguageHasTheReminderTextsWithVariants) {
    const char* assets = std::getenv("VANTELLE_ASSETS");
    // Without the variable the test fails instead of being skipped.
    ASSERT_NE(assets, nullptr);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    enableResourceDecryption(GameSettings::kResourceKey);
    for (const char* file :
         {"configXml/MessageTemplate.xml", "configXml/MessageTemplate_Chinese.xml",
          "configXml/MessageTemplate_French.xml", "configXml/MessageTemplate_Korean.xml"}) {
        SCOPED_TRACE(file);
        XmlTable table;
        ASSERT_TRUE(table.parse(file));
        for (const char* key : {"notifi:nextday", "notifi:thirdday", "notifi:fourthday"}) {
            const XmlTableAttributes* row = table.queryAttribute(key);
            ASSERT_NE(row, nullptr) << key;
            std::vector<std::string> variants;
            // Variants share one attribute, separated by "|||", so "a|||b" counts as two. An empty
            // piece, as a doubled or trailing separator might leave, is rejected below.
            QelUtils::split(row->convertToString("Text"), "|||", variants);
            EXPECT_GE(variants.size(), 2u) << key;
            EXPECT_LE(variants.size(), 3u) << key;
            for (const std::string& variant : variants) EXPECT_FALSE(variant.empty()) << key;
        }
    }
    // The reader and the engine context are shared by the process, so both are put back for later
    // tests.
    SornDecryptFileUtils::getInstance()->setDecryptEnabled(false, "");
    engine::EngineContext::reset();
}
