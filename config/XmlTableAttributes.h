#pragma once

#include <map>
#include <string>

// One row of an XML table: attribute name -> attribute text, with the lenient number and
// flag readings the tables are written for.
class XmlTableAttributes {
public:
    // Keeps the first text given for a name.
    void add(const std::string& name, const std::string& text);
    bool has(const std::string& name) const { return _attributes.count(name) != 0; }

    // The text, or "" when the row has no such attribute.
    std::string convertToString(const std::string& name) const;
    // 0 for an empty text, else the leading decimal integer.
    int convertToInt(const std::string& name) const;
    // 0 for an empty text, else the leading floating-point number.
    float convertToFloat(const std::string& name) const;
    // True for a non-zero integer or exactly "true".
    bool convertToBool(const std::string& name) const;

    const std::map<std::string, std::string>& attributes() const { return _attributes; }

private:
    std::map<std::string, std::string> _attributes;
};
