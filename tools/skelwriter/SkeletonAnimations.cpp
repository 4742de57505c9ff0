/*
 * Turns recipe nodes into the JSON timelines of a skeleton. Each child line of an animation is one
 * timeline: its first word is the type, its first positional argument the bone or slot, and the
 * rest are keys. A key goes through parseKey and frameOf into a frame, and the frames are filed
 * under "bones" or "slots" by name. All values share the caller's allocator, which must live as
 * long as the result.
 */
#include "tools/skelwriter/SkeletonAnimations.h"

namespace content {

using rapidjson::Value;

namespace {

struct Key {
    double time;
    std::string value;
    char curve;  // 0 linear, '~' smooth, '|' stepped
};

// Splits at the first colon and takes one curve mark off the end: "1:0,4~" gives time 1, value
// "0,4" and curve '~'. The code after a fail() call relies on it not returning.
Key parseKey(const std::string& word, const RecipeLine& line) {
    const size_t colon = word.find(':');
    if (colon == std::string::npos) {
        line.fail("a key is time:value, not '" + word + "'");
    }
    Key key{parseNumber(word.substr(0, colon), line.place()), word.substr(colon + 1), 0};
    if (!key.value.empty() && (key.value.back() == '~' || key.value.back() == '|')) {
        key.curve = key.value.back();
        key.value.pop_back();
    }
    return key;
}

// Linear keys get no member, as that is the format's default. The four numbers are the control
// points (0.25, 0) and (0.75, 1) of a Bezier curve, flat at both ends, hence the slow start and
// stop.
void addCurve(Value& frame, char curve, rapidjson::Document::AllocatorType& allocator) {
    if (curve == '|') {
        frame.AddMember("curve", "stepped", allocator);
    } else if (curve == '~') {
        frame.AddMember("curve", 0.25, allocator);
        frame.AddMember("c2", 0, allocator);
        frame.AddMember("c3", 0.75, allocator);
        frame.AddMember("c4", 1, allocator);
    }
}

Value frameOf(const std::string& type, const Key& key, const RecipeLine& line,
              rapidjson::Document::AllocatorType& allocator) {
    Value frame(rapidjson::kObjectType);
    frame.AddMember("time", key.time, allocator);
    if (type == "rotate") {
        frame.AddMember("angle", parseNumber(key.value, line.place()), allocator);
    } else if (type == "translate" || type == "scale") {
        const size_t comma = key.value.find(',');
        if (comma == std::string::npos) {
            line.fail(type + " keys are time:x,y");
        }
        frame.AddMember("x", parseNumber(key.value.substr(0, comma), line.place()), allocator);
        frame.AddMember("y", parseNumber(key.value.substr(comma + 1), line.place()), allocator);
    } else if (type == "attachment") {
        frame.AddMember("name", Value(key.value.c_str(), allocator), allocator);
    } else if (type == "color") {
        frame.AddMember("color", Value(key.value.c_str(), allocator), allocator);
    }
    addCurve(frame, key.curve, allocator);
    return frame;
}

// Finds or creates parent[name][member]. The name is referenced without a copy, so it must be a
// literal, while the member is copied. Use the returned reference at once: adding members to the
// parent or the group may move what it points to.
Value& groupOf(Value& parent, const char* name, const std::string& member,
               rapidjson::Document::AllocatorType& allocator) {
    if (!parent.HasMember(name)) {
        parent.AddMember(rapidjson::StringRef(name), Value(rapidjson::kObjectType), allocator);
    }
    Value& group = parent[name];
    if (!group.HasMember(member.c_str())) {
        group.AddMember(Value(member.c_str(), allocator), Value(rapidjson::kObjectType), allocator);
    }
    return group[member.c_str()];
}

}  // namespace

Value SkeletonAnimations::write(const std::vector<const RecipeNode*>& animations,
                                rapidjson::Document::AllocatorType& allocator) {
    Value all(rapidjson::kObjectType);
    for (const RecipeNode* animation : animations) {
        Value timelines(rapidjson::kObjectType);
        for (const RecipeNode& child : animation->children) {
            const RecipeLine& line = child.line;
            const std::string& type = line.word();
            const bool bone = type == "rotate" || type == "translate" || type == "scale";
            if (!bone && type != "attachment" && type != "color") {
                line.fail("unknown animation key type '" + type + "'");
            }
            Value frames(rapidjson::kArrayType);
            // Position 0 holds the bone or slot name, so keys start at 1. They are written in the
            // order given, without sorting by time.
            for (size_t i = 1; i < line.positional().size(); ++i) {
                frames.PushBack(
                    frameOf(type, parseKey(line.positional()[i], line), line, allocator),
                    allocator);
            }
            Value& target =
                groupOf(timelines, bone ? "bones" : "slots", line.positionalAt(0), allocator);
            // AddMember moves the frames out and leaves the local value null.
            target.AddMember(Value(type.c_str(), allocator), frames, allocator);
        }
        all.AddMember(Value(animation->line.positionalAt(0).c_str(), allocator), timelines,
                      allocator);
    }
    return all;
}

}  // namespace content
