/*
 * Turns the timeline blocks found under layout nodes into rapidjson objects in the shape the
 * editor uses. add() checks the property name, has frame() build one object per child line, and
 * appends the finished timeline to an array shared by the whole document; animation() then wraps
 * that array. So each add() has to come before animation(). The JSON values take their memory from
 * the document's allocator, which must therefore outlive them.
 */
#include "tools/docwriter/TimelineWriter.h"

#include <array>
#include <map>

namespace content {

using rapidjson::StringRef;
using rapidjson::Value;

namespace {

// Frame kind of each property, as the editor names its frame data.
const std::map<std::string, const char*>& frameKinds() {
    // One table serves two purposes: add() uses it to accept or refuse a property name, and
    // frame() takes the frame's ctype from it. A new property needs an entry here and also a
    // branch in frame(), otherwise its frames carry no value. The kinds must stay string literals,
    // because frame() stores them by pointer.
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
    if (name == "custom") {
        return kCustomEasing;
    }
    for (size_t f = 0; f < families.size(); ++f) {
        for (size_t w = 0; w < ways.size(); ++w) {
            if (name == std::string(families[f]) + "." + ways[w]) {
                // Types count up from 1, three per family in the order in, out, inout. For example
                // "back.out" has f=8 and w=1, giving 1 + 24 + 1 = 26, and "bounce.inout" gives 1 +
                // 27 + 2 = 30, the upper limit tested below. Reordering either array would change
                // the numbers written.
                return static_cast<int>(1 + f * 3 + w);
            }
        }
    }
    // Any other text has to be the type number itself. The range tests come before the cast, so
    // large values never reach it; 2.5 is refused because it truncates to 2. A typed "-1" is
    // refused too, which leaves the word "custom" as the one way to get kCustomEasing.
    const double number = parseNumber(name, line.place());
    if (number < 0 || number > 30 || number != static_cast<int>(number)) {
        line.fail("easing '" + name + "' is not a known tween type");
    }
    return static_cast<int>(number);
}

Value TimelineWriter::frame(const std::string& property, const RecipeLine& line) const {
    Value frame(rapidjson::kObjectType);
    frame.AddMember("FrameIndex",
                    NodeAttributes::wholeNumber(line, "frame index", line.positionalAt(0)),
                    allocator_);
    frame.AddMember("Tween", NodeAttributes::flag(line, "tween", line.text("tween", "true")),
                    allocator_);
    if (property == "Position" || property == "Scale" || property == "RotationSkew" ||
        property == "AnchorPoint") {
        frame.AddMember("X", line.number("x"), allocator_);
        frame.AddMember("Y", line.number("y"), allocator_);
    } else if (property == "Alpha" || property == "ZOrder") {
        frame.AddMember("Value", NodeAttributes::wholeNumber(line, "value", line.text("value")),
                        allocator_);
    } else if (property == "VisibleForFrame") {
        frame.AddMember("Value", NodeAttributes::flag(line, "value", line.text("value")),
                        allocator_);
    } else if (property == "CColor") {
        frame.AddMember("Color", attributes_.colourObject(line.text("colour"), line), allocator_);
    } else if (property == "FrameEvent") {
        // Text read from the line is copied into the allocator, since the JSON lives longer than
        // the line's strings need to.
        frame.AddMember("Value", Value(line.text("value").c_str(), allocator_), allocator_);
    } else if (property == "FileData") {
        // When a line gives both plist and texture, plist wins and texture is not read.
        frame.AddMember("TextureFile",
                        line.has("plist") ? attributes_.plistObject(line.text("plist"))
                                          : attributes_.fileObject(line.text("texture")),
                        allocator_);
    } else if (property == "ActionValue") {
        const char* type = NodeAttributes::choice(
            line, "type", line.text("type"),
            {{"loop", "LoopAction"}, {"once", "NoLoopAction"}, {"single", "SingleFrame"}});
        frame.AddMember("InnerActionType", Value(StringRef(type)), allocator_);
        frame.AddMember("CurrentAniamtionName",
                        Value(line.text("animation", "-- ALL --").c_str(), allocator_), allocator_);
        frame.AddMember("SingleFrameIndex",
                        NodeAttributes::wholeNumber(line, "single", line.text("single", "0")),
                        allocator_);
    }
    Value easing(rapidjson::kObjectType);
    // A frame without ease= counts as "linear", so EasingData is written for every frame, with
    // Type 0 in that case.
    const int easingKind = easingType(line.text("ease", "linear"), line);
    easing.AddMember("Type", easingKind, allocator_);
    frame.AddMember("EasingData", easing, allocator_);
    // The editor keeps a custom curve's control points on the frame itself.
    if (easingKind == kCustomEasing) {
        // The loop reads pairs, so it needs the even count asked for here: "0,0,0.2,1,0.8,1,1,1"
        // becomes the points (0,0), (0.2,1), (0.8,1) and (1,1).
        const auto numbers = NodeAttributes::numbers(line, "points", line.text("points"), 8);
        Value points(rapidjson::kArrayType);
        for (size_t i = 0; i < numbers.size(); i += 2) {
            points.PushBack(attributes_.pointObject("X", "Y", {numbers[i], numbers[i + 1]}),
                            allocator_);
        }
        frame.AddMember("Points", points, allocator_);
    } else if (line.has("points")) {
        // Points without the custom curve would have no effect, so they are reported rather than
        // dropped silently.
        line.fail("points belong to ease=custom");
    }
    // at() throws on an unknown property; add() has already checked the name before it calls
    // frame().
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
        // Frames keep the order of their lines; nothing here sorts them by index.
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
    // AddMember moves the array out and leaves timelines_ null, so animation() can be called once,
    // after the last add().
    animation.AddMember("Timelines", timelines_, allocator_);
    animation.AddMember("ctype", "TimelineActionData", allocator_);
    return animation;
}

}  // namespace content
