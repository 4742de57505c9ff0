#include "tools/docwriter/NodeAttributes.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace content {

namespace {

using rapidjson::StringRef;
using rapidjson::Value;

std::vector<double> numbersOf(const RecipeLine& line, const std::string& value, size_t count) {
    std::vector<double> numbers;
    std::stringstream in(value);
    std::string item;
    while (std::getline(in, item, ',')) {
        numbers.push_back(parseNumber(item, line.place()));
    }
    if (numbers.size() != count) {
        line.fail("'" + value + "' should have " + std::to_string(count) + " numbers");
    }
    return numbers;
}

}  // namespace

NodeAttributes::NodeAttributes(const Palette& palette,
                               rapidjson::Document::AllocatorType& allocator)
    : palette_(palette), allocator_(allocator) {}

Value NodeAttributes::fileObject(const std::string& path) const {
    Value file(rapidjson::kObjectType);
    file.AddMember("Type", "Normal", allocator_);
    file.AddMember("Path", Value(path.c_str(), allocator_), allocator_);
    file.AddMember("Plist", "", allocator_);
    return file;
}

Value NodeAttributes::colourObject(const std::string& nameOrHex, const RecipeLine& line) const {
    const Colour colour = palette_.colour(nameOrHex);
    Value object(rapidjson::kObjectType);
    object.AddMember("A", 255, allocator_);
    object.AddMember("R", static_cast<int>(std::lround(colour.r * 255)), allocator_);
    object.AddMember("G", static_cast<int>(std::lround(colour.g * 255)), allocator_);
    object.AddMember("B", static_cast<int>(std::lround(colour.b * 255)), allocator_);
    return object;
}

Value NodeAttributes::pointObject(const char* x, const char* y,
                                  std::pair<double, double> value) const {
    Value object(rapidjson::kObjectType);
    object.AddMember(StringRef(x), value.first, allocator_);
    object.AddMember(StringRef(y), value.second, allocator_);
    return object;
}

void NodeAttributes::set(Value& node, const char* key, Value value) const {
    if (node.HasMember(key)) {
        node[key] = value;
    } else {
        node.AddMember(StringRef(key), value, allocator_);
    }
}

bool NodeAttributes::flag(const RecipeLine& line, const std::string& key,
                          const std::string& value) const {
    if (value != "true" && value != "false") {
        line.fail(key + " is true or false, not '" + value + "'");
    }
    return value == "true";
}

void NodeAttributes::apply(const std::string& kind, const RecipeLine& line, Value& node) const {
    for (const auto& [key, value] : line.settings()) {
        applyOne(kind, line, key, value, node);
    }
}

void NodeAttributes::applyOne(const std::string& kind, const RecipeLine& line,
                              const std::string& key, const std::string& value, Value& node) const {
    auto pair = [&](size_t count) { return numbersOf(line, value, count); };
    auto text = [&]() { return Value(value.c_str(), allocator_); };
    if (key == "pos") {
        const auto n = pair(2);
        set(node, "Position", pointObject("X", "Y", {n[0], n[1]}));
    } else if (key == "scale") {
        const auto n = pair(2);
        set(node, "Scale", pointObject("ScaleX", "ScaleY", {n[0], n[1]}));
    } else if (key == "anchor") {
        const auto n = pair(2);
        set(node, "AnchorPoint", pointObject("ScaleX", "ScaleY", {n[0], n[1]}));
    } else if (key == "size") {
        const auto n = pair(2);
        set(node, "Size", pointObject("X", "Y", {n[0], n[1]}));
    } else if (key == "skew") {
        const auto n = pair(2);
        set(node, "RotationSkewX", Value(n[0]));
        set(node, "RotationSkewY", Value(n[1]));
    } else if (key == "rotation") {
        set(node, "Rotation", Value(pair(1)[0]));
        set(node, "RotationSkewX", Value(pair(1)[0]));
        set(node, "RotationSkewY", Value(pair(1)[0]));
    } else if (key == "file") {
        set(node, kind == "button" ? "NormalFileData" : "FileData", fileObject(value));
    } else if (key == "pressed") {
        set(node, "PressedFileData", fileObject(value));
    } else if (key == "disabled") {
        set(node, "DisabledFileData", fileObject(value));
    } else if (key == "json") {
        set(node, "JsonFile", fileObject(value));
    } else if (key == "font") {
        set(node, kind == "bmtext" ? "LabelBMFontFile_CNB" : "FontResource", fileObject(value));
    } else if (key == "tag") {
        set(node, "Tag", Value(static_cast<int>(pair(1)[0])));
    } else if (key == "actiontag") {
        set(node, "ActionTag", Value(static_cast<int>(pair(1)[0])));
    } else if (key == "alpha") {
        set(node, "Alpha", Value(static_cast<int>(pair(1)[0])));
    } else if (key == "colour") {
        set(node, "CColor", colourObject(value, line));
    } else if (key == "visible") {
        set(node, "VisibleForFrame", Value(flag(line, key, value)));
    } else if (key == "userdata") {
        set(node, "UserData", text());
    } else if (key == "callback") {
        set(node, "CallBackName", text());
        set(node, "CallBackType", Value("Click"));
    } else if (key == "text") {
        set(node, kind == "button" ? "ButtonText" : "LabelText", text());
    } else if (key == "fontsize") {
        set(node, "FontSize", Value(static_cast<int>(pair(1)[0])));
    } else if (key == "textcolour") {
        set(node, "TextColor", colourObject(value, line));
    } else if (key == "halign") {
        set(node, "HorizontalAlignmentType",
            Value(StringRef(value == "center" ? "HT_Center" : "HT_Right")));
    } else if (key == "valign") {
        set(node, "VerticalAlignmentType",
            Value(StringRef(value == "center" ? "VT_Center" : "VT_Bottom")));
    } else if (key == "outline") {
        set(node, "OutlineEnabled", Value(true));
        set(node, "OutlineColor", colourObject(value, line));
    } else if (key == "outlinesize") {
        set(node, "OutlineSize", Value(static_cast<int>(pair(1)[0])));
    } else if (key == "shadow") {
        set(node, "ShadowEnabled", Value(true));
        set(node, "ShadowColor", colourObject(value, line));
    } else if (key == "clip") {
        set(node, "ClipAble", Value(flag(line, key, value)));
    } else if (key == "background") {
        set(node, "ComboBoxIndex", Value(1));
        set(node, "SingleColor", colourObject(value, line));
    } else if (key == "backalpha") {
        set(node, "BackColorAlpha", Value(static_cast<int>(pair(1)[0])));
    } else if (key == "direction") {
        if (value != "vertical" && value != "horizontal") {
            line.fail("direction is vertical or horizontal");
        }
        set(node, kind == "scroll" ? "ScrollDirectionType" : "DirectionType",
            Value(StringRef(value == "vertical" ? "Vertical" : "Horizontal")));
    } else if (key == "scale9") {
        const auto n = pair(4);
        set(node, "Scale9Enable", Value(true));
        set(node, "Scale9OriginX", Value(n[0]));
        set(node, "Scale9OriginY", Value(n[1]));
        set(node, "Scale9Width", Value(n[2]));
        set(node, "Scale9Height", Value(n[3]));
    } else if (key == "flipx" || key == "flipy") {
        set(node, key == "flipx" ? "FlipX" : "FlipY", Value(flag(line, key, value)));
    } else if (key == "editoronly" || key == "layoutonly") {
        set(node, key == "editoronly" ? "EditorOnly" : "LayoutOnly", Value(flag(line, key, value)));
    } else if (key == "skin") {
        set(node, "Skin", text());
    } else if (key == "animation") {
        set(node, "Animation", text());
    } else if (key == "loop" || key == "autoplay" || key == "enabled") {
        const char* name = key == "loop" ? "Loop" : key == "autoplay" ? "AutoPlay" : "DisplayState";
        set(node, name, Value(flag(line, key, value)));
    } else {
        line.fail("unknown node setting '" + key + "'");
    }
}

}  // namespace content
