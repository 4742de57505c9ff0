/*
 * Serialises a Value tree to property list XML through a tinyxml2 printer. toXml checks the root
 * type and writes the prologue and the plist element. writeValue then picks the element for each
 * value, and it and writeDict call each other for nested containers. Output builds up in the one
 * printer passed down, so elements must be opened and closed in strict nesting order.
 */
#include "engine/platform/PlistWriter.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"

namespace engine {

namespace {

using tinyxml2::XMLPrinter;

constexpr const char* kTag = "PlistWriter";

// Used for float and double. Keeping the argument's own type matters: 0.1f gives "0.1", whereas
// widening it to double first would give "0.10000000149011612". The shortest form of either type
// fits easily in 64 characters.
template <typename T>
std::string shortestText(T number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// PushText escapes markup characters such as & and <, so keys and strings can be passed in raw.
void writeTextElement(XMLPrinter& printer, const char* name, const std::string& text) {
    printer.OpenElement(name);
    printer.PushText(text.c_str());
    printer.CloseElement();
}

void writeValue(XMLPrinter& printer, const Value& value);

template <typename Map>
void writeDict(XMLPrinter& printer, const Map& map) {
    // The entries point at values inside map rather than copying them, so map must stay unchanged
    // until this returns.
    std::vector<std::pair<std::string, const Value*>> entries;
    for (const auto& [key, value] : map) {
        if constexpr (std::is_same_v<typename Map::key_type, int>) {
            entries.emplace_back(std::to_string(key), &value);
        } else {
            entries.emplace_back(key, &value);
        }
    }
    // Sorting makes the output independent of the map's iteration order. Integer keys are already
    // text here, so 10 comes before 9. Keys are unique, so the pointers never decide the order.
    std::sort(entries.begin(), entries.end());
    printer.OpenElement("dict");
    for (const auto& [key, value] : entries) {
        // The key must be skipped along with its value. A key written alone would make PlistParser
        // take the next <key> as its value and fail.
        if (value->isNull()) continue;
        writeTextElement(printer, "key", key);
        writeValue(printer, *value);
    }
    printer.CloseElement();
}

void writeValue(XMLPrinter& printer, const Value& value) {
    switch (value.getType()) {
        case Value::Type::None:
            break;
        case Value::Type::Bool:
            printer.OpenElement(value.asBool() ? "true" : "false");
            printer.CloseElement();
            break;
        case Value::Type::Integer:
            writeTextElement(printer, "integer", value.asString());
            break;
        case Value::Type::Float:
            writeTextElement(printer, "real", shortestText(value.asFloat()));
            break;
        case Value::Type::Double:
            writeTextElement(printer, "real", shortestText(value.asDouble()));
            break;
        case Value::Type::String:
            writeTextElement(printer, "string", value.asString());
            break;
        case Value::Type::Vector:
            printer.OpenElement("array");
            // An empty item writes nothing and leaves no gap, so the items after it move up by one
            // when read back.
            for (const Value& item : value.asValueVector()) writeValue(printer, item);
            printer.CloseElement();
            break;
        case Value::Type::Map:
            writeDict(printer, value.asValueMap());
            break;
        case Value::Type::IntKeyMap:
            writeDict(printer, value.asIntKeyMap());
            break;
    }
}

}  // namespace

std::string PlistWriter::toXml(const Value& root) {
    const Value::Type type = root.getType();
    if (type != Value::Type::Map && type != Value::Type::Vector && type != Value::Type::IntKeyMap) {
        logError(kTag, "a property list holds a dict or an array at its top");
        return {};
    }
    XMLPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.PushUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    writeValue(printer, root);
    printer.CloseElement();
    // CStrSize counts the terminating null, which must not end up in the string.
    return std::string(printer.CStr(), printer.CStrSize() - 1);
}

}  // namespace engine
