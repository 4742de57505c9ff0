/*
 * Turns XML text into a map of rows, each holding its attributes by name. Reading a file only
 * fetches the bytes and passes them to the text parser, which drops the old rows before it starts,
 * so a failed load never leaves earlier data behind.
 */
#include "config/XmlTable.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr const char* kTag = "XmlTable";
constexpr const char* kRootName = "XML_TABLE";
}  // namespace

bool XmlTable::parse(const std::string& fileName) {
    engine::Data bytes = engine::FileUtils::getInstance()->getDataFromFile(fileName);
    if (bytes.empty()) {
        // This path does not reach parseText, so the old rows have to be dropped here.
        _rows.clear();
        engine::logWarning(kTag, "table file missing or empty: %s", fileName.c_str());
        return false;
    }
    return parseText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool XmlTable::parseText(const char* text, std::size_t size) {
    _rows.clear();
    // The first argument turns on entity decoding, so "&amp;" in an attribute arrives as "&".
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        engine::logWarning(kTag, "bad XML: %s", document.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::string(root->Name()) != kRootName) {
        engine::logWarning(kTag, "the root element is not %s", kRootName);
        return false;
    }
    // Element names are not checked, and elements nested inside a row are ignored.
    for (const tinyxml2::XMLElement* row = root->FirstChildElement(); row;
         row = row->NextSiblingElement()) {
        auto attributes = std::make_unique<XmlTableAttributes>();
        const tinyxml2::XMLAttribute* first = row->FirstAttribute();
        for (const tinyxml2::XMLAttribute* a = first; a; a = a->Next()) {
            attributes->add(a->Name(), a->Value());
        }
        // A row whose first attribute is Key="a" is stored under "a", whatever that attribute is
        // called. One without attributes gets the empty key.
        std::string key = first ? first->Value() : "";
        _rows.emplace(std::move(key), std::move(attributes));
    }
    return true;
}

const XmlTableAttributes* XmlTable::queryAttribute(const std::string& key) const {
    auto it = _rows.find(key);
    return it == _rows.end() ? nullptr : it->second.get();
}
