/*
 * Fills the message records from the XML file that belongs to the current language name. The
 * inherited lookups run the loader each time, and it returns at once while that name is unchanged.
 */
#include "config/MessageTemplate.h"

#include <memory>

#include "config/XmlTable.h"

std::string MessageTemplate::fileForLanguage(const std::string& languageName) {
    if (languageName == "Chinese") return "configXml/MessageTemplate_Chinese.xml";
    if (languageName == "French") return "configXml/MessageTemplate_French.xml";
    if (languageName == "Korean") return "configXml/MessageTemplate_Korean.xml";
    // Every other name, "English" and "Default" included, reads this file.
    return "configXml/MessageTemplate.xml";
}

void MessageTemplate::InitData() {
    using Table = ConfigDataTemplateXml<MessageTemplate>;
    if (!Table::beginLoad()) return;
    XmlTable table;
    // If parsing fails the loop adds no records, and the language already counts as loaded, so
    // later lookups find nothing and do not read again.
    table.parse(fileForLanguage(ConfigLanguage::currentName()));
    for (const auto& [rowKey, row] : table.queryAttributes()) {
        auto record = std::make_unique<MessageTemplate>();
        record->Key = row->convertToString("Key");
        record->Text = row->convertToString("Text");
        Table::add(std::move(record));
    }
}
