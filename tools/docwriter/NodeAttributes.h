#pragma once

#include <rapidjson/document.h>

#include <string>

#include "tools/contentkit/Palette.h"
#include "tools/contentkit/RecipeLine.h"

namespace content {

// Turns the short settings of a layout line into the editor's node keys:
//   pos=x,y -> "Position", anchor=x,y -> "AnchorPoint", size=w,h -> "Size",
//   file=path -> "FileData" (or "NormalFileData" ... for buttons), colour=pink -> "CColor", ...
// Unknown settings are refused, so a typo cannot silently lose a property.
class NodeAttributes {
public:
    NodeAttributes(const Palette& palette, rapidjson::Document::AllocatorType& allocator);

    void apply(const std::string& kind, const RecipeLine& line, rapidjson::Value& node) const;

    rapidjson::Value fileObject(const std::string& path) const;
    rapidjson::Value colourObject(const std::string& nameOrHex, const RecipeLine& line) const;
    rapidjson::Value pointObject(const char* x, const char* y,
                                 std::pair<double, double> value) const;

private:
    void applyOne(const std::string& kind, const RecipeLine& line, const std::string& key,
                  const std::string& value, rapidjson::Value& node) const;
    void set(rapidjson::Value& node, const char* key, rapidjson::Value value) const;
    bool flag(const RecipeLine& line, const std::string& key, const std::string& value) const;

    const Palette& palette_;
    rapidjson::Document::AllocatorType& allocator_;
};

}  // namespace content
