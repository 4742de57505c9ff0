#include "tools/docwriter/TimelineWriter.h"

#include <array>
#include <map>

namespace content {

using rapidjson::StringRef;
using rapidjson::Value;

namespace {

// Frame kind of each property, as the editor names its frame data.
const std::map<std::string, const char*>& frameKinds() {
    static const std::map<std::string, const char*> kinds = {
        {"Position", "PointFrameData"},
        {"Scale", "ScaleValueFrameData"},
        {"RotationSkew", "ScaleValueFrameData"},
        {"AnchorPoint", "ScaleValueFrameData"},
        {"Alpha", "IntFrameData"},
        {"ZOrder", "IntFrameData"},
        {"VisibleForFrame", "BoolFrameData"},
        {"CColor", "ColorFrameData"},
        {"FrameEvent", "EventFrameData"},
        {"FileData", "TextureFrameData"},
        {"ActionValue", "InnerActionFrameData"},
    };
    return kinds;
}

}  // namespace

TimelineWriter::TimelineWriter(const NodeAttributes& attributes,
                               rapidjson::Document::AllocatorType& allocator)
    : attributes_(attributes), allocator_(allocator), timelines_(rapidjson::kArrayType) {}

int TimelineWriter::easingType(const std::string& name, const RecipeLine& line) {
    static const std::array<const char*, 10> families = {
        "sine", "quad", "cubic", "quart", "quint", "expo", "circ", "elastic", "back", "bounce"};
    static const std::array<const char*, 3> ways = {"in", "out", "inout"};
    if (name == "linear") {
        return 0;
    }
    for (size_t f = 0; f < families.size(); ++f) {
        for (size_t w = 0; w < ways.size(); ++w) {
            if (name == std::string(families[f]) + "." + ways[w]) {
                return static_cast<int>(1 + f * 3 + w);
            }
        }
    }
    const double number = parseNumber(name, line.place());
    if (number < 0 || number > 30) {
        line.fail("easing '" + name + "' is not a known tween type");
    }
    return static_cast<int>(number);
}

Value TimelineWriter::frame(const std::string& property, const RecipeLine& line) const {
    Value frame(rapidjson::kObjectType);
    frame.AddMember("FrameIndex", static_cast<int>(line.positionalNumber(0)), allocator_);
    frame.AddMember("Tween", line.text("tween", "true") == "true", allocator_);
    if (property == "Position" || property == "Scale" || property == "RotationSkew" ||
        property == "AnchorPoint") {
        frame.AddMember("X", line.number("x"), allocator_);
        frame.AddMember("Y", line.number("y"), allocator_);
    } else if (property == "Alpha" || property == "ZOrder") {
        frame.AddMember("Value", static_cast<int>(line.number("value")), allocator_);
    } else if (property == "VisibleForFrame") {
        frame.AddMember("Value", line.text("value") == "true", allocator_);
    } else if (property == "CColor") {
        frame.AddMember("Color", attributes_.colourObject(line.text("colour"), line), allocator_);
    } else if (property == "FrameEvent") {
        frame.AddMember("Value", Value(line.text("value").c_str(), allocator_), allocator_);
    } else if (property == "FileData") {
        frame.AddMember("TextureFile", attributes_.fileObject(line.text("texture")), allocator_);
    } else if (property == "ActionValue") {
        frame.AddMember("InnerActionType", Value(line.text("type").c_str(), allocator_),
                        allocator_);
        frame.AddMember("CurrentAniamtionName",
                        Value(line.text("animation", "-- ALL --").c_str(), allocator_), allocator_);
        frame.AddMember("SingleFrameIndex", static_cast<int>(line.number("single", 0)), allocator_);
    }
    Value easing(rapidjson::kObjectType);
    easing.AddMember("Type", easingType(line.text("ease", "linear"), line), allocator_);
    frame.AddMember("EasingData", easing, allocator_);
    frame.AddMember("ctype", StringRef(frameKinds().at(property)), allocator_);
    return frame;
}

void TimelineWriter::add(int actionTag, const RecipeNode& timeline) {
    const std::string property = timeline.line.positionalAt(0);
    if (frameKinds().count(property) == 0) {
        timeline.line.fail("no timeline property '" + property + "'");
    }
    Value frames(rapidjson::kArrayType);
    for (const RecipeNode& child : timeline.children) {
        if (child.line.word() != "frame") {
            child.line.fail("a timeline holds 'frame INDEX ...' lines");
        }
        frames.PushBack(frame(property, child.line), allocator_);
    }
    Value object(rapidjson::kObjectType);
    object.AddMember("ActionTag", actionTag, allocator_);
    object.AddMember("Property", Value(property.c_str(), allocator_), allocator_);
    object.AddMember("Frames", frames, allocator_);
    object.AddMember("ctype", "TimelineData", allocator_);
    timelines_.PushBack(object, allocator_);
}

Value TimelineWriter::animation(int duration, double speed) {
    Value animation(rapidjson::kObjectType);
    animation.AddMember("Duration", duration, allocator_);
    animation.AddMember("Speed", speed, allocator_);
    animation.AddMember("Timelines", timelines_, allocator_);
    animation.AddMember("ctype", "TimelineActionData", allocator_);
    return animation;
}

}  // namespace content
