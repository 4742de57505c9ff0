#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "config/XmlTableAttributes.h"

// A keyed table from an XML file whose root is "XML_TABLE": every child element of the root
// is a row, every attribute a column, and the text of the row's first attribute its key.
// The first of several rows with one key, and the first of repeated attributes, count.
class XmlTable {
public:
    using Rows = std::map<std::string, std::unique_ptr<XmlTableAttributes>>;

    // Reads the file through the engine's file reader. A missing file, bad XML or another
    // root leaves the table empty (false, with a log line).
    bool parse(const std::string& fileName);
    bool parseText(const char* text, std::size_t size);

    const Rows& queryAttributes() const { return _rows; }
    // The row, or null.
    const XmlTableAttributes* queryAttribute(const std::string& key) const;

private:
    Rows _rows;
};
