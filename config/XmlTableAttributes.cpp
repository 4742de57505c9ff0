/*
 * Stores a row's attributes as text and converts them only when asked, with the number and flag
 * readings built on the string lookup, so a missing attribute reads like an empty one.
 */
#include "config/XmlTableAttributes.h"

#include <cstdlib>

void XmlTableAttributes::add(const std::string& name, const std::string& text) {
    _attributes.emplace(name, text);
}

std::string XmlTableAttributes::convertToString(const std::string& name) const {
    auto it = _attributes.find(name);
    return it == _attributes.end() ? std::string() : it->second;
}

int XmlTableAttributes::convertToInt(const std::string& name) const {
    std::string text = convertToString(name);
    // "12px" gives 12, and text without a leading number gives 0.
    return text.empty() ? 0 : std::atoi(text.c_str());
}

float XmlTableAttributes::convertToFloat(const std::string& name) const {
    std::string text = convertToString(name);
    return text.empty() ? 0.0f : static_cast<float>(std::strtod(text.c_str(), nullptr));
}

bool XmlTableAttributes::convertToBool(const std::string& name) const {
    // "1" and "-2" are true, while "0", "True" and "yes" are false.
    return convertToInt(name) != 0 || convertToString(name) == "true";
}
