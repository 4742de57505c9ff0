/*
 * Turns XML property list text into a Value tree. tinyxml2 builds the document, topElement finds
 * the outermost container, and Reader walks down from there, calling itself for nested dicts and
 * arrays. The first failure stops the walk: the level that finds it fills in the error text, and
 * the levels above pass the empty result up unchanged. The parse overload with an error argument
 * does the work; the other one adds logging, and parseDictionary and parseArray build on that one
 * and check the container type.
 */
#include "engine/platform/PlistParser.h"

#include <tinyxml2.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

constexpr const char* kTag = "PlistParser";

// Strips XML whitespace from both ends. Null, empty and blank text all give an empty view, which
// parseNumber then refuses. The view points into the given text, so it must not outlive the
// document.
std::string_view trimmed(const char* text) {
    std::string_view view = text ? text : "";
    const auto first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = view.find_last_not_of(" \t\r\n");
    return view.substr(first, last - first + 1);
}

// Numbers are read with from_chars so that the reader's locale cannot change them.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    // from_chars does not accept a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "12abc" stops at the "a" and fails, and so does "0x1F",
    // which stops at the "x". A number too large for T fails through the error code.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Recursive descent over the elements. One instance serves one parse, since error keeps the reason
// for the failure that ended it.
class Reader {
public:
    std::optional<Value> read(const XMLElement& element, int depth) {
        // The top container is depth 1 and scalars count as a level too, so a string inside 63
        // nested containers is still read while one inside 64 is refused.
        if (depth > PlistParser::kMaxDepth) {
            error = formatString("nesting deeper than %d levels", PlistParser::kMaxDepth);
            return std::nullopt;
        }
        const std::string_view name = element.Name();
        if (name == "dict") return readDict(element, depth);
        if (name == "array") return readArray(element, depth);
        if (name == "string" || name == "date" || name == "data") {
            // GetText gives null for an element without text, such as <string/>, which becomes an
            // empty string. Unlike numbers, this text is not trimmed.
            const char* text = element.GetText();
            return Value(std::string(text ? text : ""));
        }
        if (name == "integer") return readInteger(element);
        if (name == "real") return readReal(element);
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        error =
            formatString("unknown element <%s> on line %d", element.Name(), element.GetLineNum());
        return std::nullopt;
    }

    // Why the last read failed.
    std::string error;

private:
    std::optional<Value> readDict(const XMLElement& element, int depth) {
        ValueMap map;
        // Keys and values are siblings, so each round consumes two elements: the body moves key on
        // to the value, and the loop step then moves to the next key.
        for (const XMLElement* key = element.FirstChildElement(); key;
             key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) {
                error = formatString("expected <key> on line %d, found <%s>", key->GetLineNum(),
                                     key->Name());
                return std::nullopt;
            }
            const XMLElement* valueElement = key->NextSiblingElement();
            if (!valueElement) {
                error = formatString("key without a value on line %d", key->GetLineNum());
                return std::nullopt;
            }
            std::optional<Value> value = read(*valueElement, depth + 1);
            if (!value) return std::nullopt;
            const char* keyText = key->GetText();
            // A repeated key replaces the earlier value, and an empty <key/> is stored under the
            // empty string.
            map[keyText ? keyText : ""] = std::move(*value);
            key = valueElement;
        }
        return Value(std::move(map));
    }

    std::optional<Value> readArray(const XMLElement& element, int depth) {
        ValueVector vector;
        for (const XMLElement* item = element.FirstChildElement(); item;
             item = item->NextSiblingElement()) {
            std::optional<Value> value = read(*item, depth + 1);
            if (!value) return std::nullopt;
            vector.push_back(std::move(*value));
        }
        return Value(std::move(vector));
    }

    std::optional<Value> readInteger(const XMLElement& element) {
        long long number = 0;
        // Parsed as long long first, so 3000000000 reaches the range check below and comes back as
        // a double. Text beyond 64 bits is an error.
        if (!parseNumber(trimmed(element.GetText()), number)) {
            error = formatString("bad integer on line %d", element.GetLineNum());
            return std::nullopt;
        }
        // Value holds int; larger integers keep their magnitude as a double.
        if (number < INT_MIN || number > INT_MAX) return Value(static_cast<double>(number));
        return Value(static_cast<int>(number));
    }

    std::optional<Value> readReal(const XMLElement& element) {
        double number = 0;
        if (!parseNumber(trimmed(element.GetText()), number)) {
            error = formatString("bad real on line %d", element.GetLineNum());
            return std::nullopt;
        }
        return Value(number);
    }
};

// The plist element's single child, or a bare dict/array document.
const XMLElement* topElement(const tinyxml2::XMLDocument& document) {
    const XMLElement* root = document.RootElement();
    // Null when the plist element is empty; the caller reports that as a missing container.
    if (root && std::strcmp(root->Name(), "plist") == 0) return root->FirstChildElement();
    return root;
}

}  // namespace

std::optional<Value> PlistParser::parse(const char* bytes, std::size_t size) {
    std::string error;
    std::optional<Value> value = parse(bytes, size, error);
    if (!value) logError(kTag, "%s", error.c_str());
    return value;
}

std::optional<Value> PlistParser::parse(const char* bytes, std::size_t size, std::string& error) {
    if (!bytes || size == 0) {
        error = "empty property list";
        return std::nullopt;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes, size) != tinyxml2::XML_SUCCESS) {
        error = formatString("malformed XML: %s", document.ErrorStr());
        return std::nullopt;
    }
    const XMLElement* top = topElement(document);
    // Checked before reading, so a successful parse holds a dict or an array and never a bare
    // scalar. parseDictionary and parseArray rely on this when their log lines name the other
    // container.
    if (!top || (std::strcmp(top->Name(), "dict") != 0 && std::strcmp(top->Name(), "array") != 0)) {
        error = "no top-level dict or array";
        return std::nullopt;
    }
    Reader reader;
    std::optional<Value> value = reader.read(*top, 1);
    if (!value) error = std::move(reader.error);
    return value;
}

ValueMap PlistParser::parseDictionary(const char* bytes, std::size_t size) {
    std::optional<Value> value = parse(bytes, size);
    if (!value) return {};
    if (value->getType() != Value::Type::Map) {
        logError(kTag, "the property list holds an array, not a dict");
        return {};
    }
    return std::move(value->asValueMap());
}

ValueVector PlistParser::parseArray(const char* bytes, std::size_t size) {
    std::optional<Value> value = parse(bytes, size);
    if (!value) return {};
    if (value->getType() != Value::Type::Vector) {
        logError(kTag, "the property list holds a dict, not an array");
        return {};
    }
    return std::move(value->asValueVector());
}

}  // namespace engine
