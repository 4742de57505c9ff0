#pragma once

#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeLine.h"

namespace content {

// Turns the short settings of a layout line into the editor's node keys:
//   pos=x,y -> "Position", anchor=x,y -> "AnchorPoint", size=w,h -> "Size",
//   file=path -> "FileData" (or "NormalFileData" ... for buttons), colour=pink -> "CColor", ...
// Each setting has one rule in a table, and every value is checked: unknown settings,
// numbers that are not numbers, fractions where a whole number belongs and words outside a
// setting's choices are refused, so a typo cannot silently change or lose a property.
class NodeAttributes {
public:
    // One setting of one line, as a rule sees it.
    struct Setting {
        const std::string& kind;
        const RecipeLine& line;
        const std::string& key;
        const std::string& value;
        rapidjson::Value& node;
    };

    NodeAttributes(const Palette& palette, rapidjson::Document::AllocatorType& allocator);

    void apply(const std::string& kind, const RecipeLine& line, rapidjson::Value& node) const;
    // The setting names the table knows, in table order.
    static std::vector<std::string> settingNames();

    rapidjson::Value fileObject(const std::string& path) const;
    rapidjson::Value plistObject(const std::string& frameName) const;
    rapidjson::Value colourObject(const std::string& nameOrHex, const RecipeLine& line) const;
    rapidjson::Value pointObject(const char* x, const char* y,
                                 std::pair<double, double> value) const;

    // --- value parsing shared by the rules and the timeline writer ------------------------
    static std::vector<double> numbers(const RecipeLine& line, const std::string& key,
                                       const std::string& value, size_t count);
    static int wholeNumber(const RecipeLine& line, const std::string& key,
                           const std::string& value);
    static bool flag(const RecipeLine& line, const std::string& key, const std::string& value);
    // The editor word of `value` among `choices` (value, editor word); an empty editor
    // word means the key is left out.
    static const char* choice(const RecipeLine& line, const std::string& key,
                              const std::string& value,
                              const std::vector<std::pair<const char*, const char*>>& choices);

    void set(rapidjson::Value& node, const char* key, rapidjson::Value value) const;
    void remove(rapidjson::Value& node, const char* key) const;
    rapidjson::Value text(const std::string& value) const;

private:
    const Palette& palette_;
    rapidjson::Document::AllocatorType& allocator_;
};

}  // namespace content
