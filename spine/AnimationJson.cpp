/*
 * Turns the JSON of one animation into timelines that refer to the bones, slots and constraints of
 * an already loaded skeleton. The entry point runs one reader per section; each looks its targets
 * up by name, fills timelines key by key and appends them to a common list, from which the
 * Animation is made. A failure travels up as a false or null result, with its message in the
 * shared error string, and ends the whole read without an animation. Lengths are multiplied by the
 * scale while reading; angles, factors and mixes are not.
 */
#include "spine/AnimationJson.h"

#include <algorithm>

#include "spine/Animation.h"
#include "spine/AttachmentTimeline.h"
#include "spine/BoneVectorTimeline.h"
#include "spine/ColorTimeline.h"
#include "spine/DeformTimeline.h"
#include "spine/DrawOrderTimeline.h"
#include "spine/EventTimeline.h"
#include "spine/IkConstraintTimeline.h"
#include "spine/JsonFields.h"
#include "spine/PathConstraintTimeline.h"
#include "spine/RotateTimeline.h"
#include "spine/RuntimeLog.h"
#include "spine/SkeletonData.h"
#include "spine/TransformConstraintTimeline.h"
#include "spine/VertexAttachment.h"

namespace spine {
namespace {

std::string keyContext(const std::string& context, size_t frame) {
    return context + " key " + std::to_string(frame);
}

// Index of a named item, or -1.
template <typename T>
int indexOf(const std::vector<std::unique_ptr<T>>& items, const T* item) {
    // Items are compared by address, so the null of a failed lookup runs through to -1, and
    // callers need only one test for an unknown name.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == item) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

AnimationJson::AnimationJson(const SkeletonData& data, float scale, std::string& error)
    : _data(data), _scale(scale), _error(error) {}

std::unique_ptr<Animation> AnimationJson::read(const std::string& name,
                                               const rapidjson::Value& json) {
    // Built before the object check, so that the failure message carries the animation's name.
    JsonFields animation(json, "animation '" + name + "'", _error);
    if (!json.IsObject()) {
        animation.fail("must be an object");
        return nullptr;
    }
    Timelines timelines;
    // `&&` stops at the first section that fails. The order of the calls is also the order of the
    // finished list, and Animation::apply goes through its timelines in that order: bones and
    // slots first, then constraints, with the draw order last.
    bool ok = readBones(animation, timelines) && readSlots(animation, timelines) &&
              readIk(animation, timelines) && readTransforms(animation, timelines) &&
              readPaths(animation, timelines) && readDeforms(animation, timelines) &&
              readEvents(animation, timelines) && readDrawOrder(animation, timelines);
    if (!ok) return nullptr;
    // Checked once here for all kinds of timelines instead of in each reader. Equal times pass: 0,
    // 0.5, 0.5 is accepted, 0.5, 0.4 is not. The loop starts at the second key, so a timeline with
    // one key or none has nothing to compare.
    for (const auto& timeline : timelines) {
        for (size_t frame = 1; frame < timeline->getFrameCount(); ++frame) {
            if (timeline->getFrameTime(frame) < timeline->getFrameTime(frame - 1)) {
                animation.fail("keys must be in time order");
                return nullptr;
            }
        }
    }
    // The animation lasts as long as its longest timeline, and 0 seconds when it has none.
    float duration = 0;
    for (const auto& timeline : timelines) duration = std::max(duration, timeline->getDuration());
    return std::make_unique<Animation>(name, std::move(timelines), duration);
}

// Returns its argument when it is an array holding only objects, otherwise null, so the readers
// can index the keys without further type checks. An empty array passes and leads to a timeline
// without keys.
const rapidjson::Value* AnimationJson::keyArray(const rapidjson::Value& keys,
                                                const std::string& context) {
    bool valid = keys.IsArray();
    for (rapidjson::SizeType i = 0; valid && i < keys.Size(); ++i) valid = keys[i].IsObject();
    if (!valid) {
        // An earlier message is kept, since the first failure is the one closest to the cause.
        if (_error.empty()) _error = context + ": keys must be an array of objects";
        return nullptr;
    }
    return &keys;
}

// Sets the interpolation that starts at `frame`, from a word, a number or an array of four. Its
// result is key.ok(), so it also reports trouble with fields the caller read from the same key
// before; most callers have no check of their own and must therefore call it last.
bool AnimationJson::readCurve(JsonFields& key, CurveTimeline& timeline, size_t frame) {
    const rapidjson::Value* curve = key.value("curve");
    // Without a curve the timeline's default stays in force, and the word "linear" likewise sets
    // nothing.
    if (!curve) return key.ok();
    if (curve->IsString()) {
        std::string word = curve->GetString();
        if (word == "stepped") {
            timeline.setCurve(frame, Curve::stepped());
        } else if (word != "linear") {
            key.fail("unknown curve: " + word);
        }
        return key.ok();
    }
    if (curve->IsNumber()) {
        // 3.8: the first control value here, the other three beside it.
        float c1 = key.number("curve", 0);
        timeline.setCurve(frame, Curve::bezier(c1, key.number("c2", 0), key.number("c3", 1),
                                               key.number("c4", 1)));
        return key.ok();
    }
    std::vector<float> points = key.numbers("curve");
    // The count has to be settled before points[0] to points[3] are read below.
    if (key.ok() && points.size() != 4)
        key.fail("'curve' must be \"stepped\", a number or 4 numbers");
    if (!key.ok()) return false;
    timeline.setCurve(frame, Curve::bezier(points[0], points[1], points[2], points[3]));
    return true;
}

// The walk that bones and slots share: member, then target name, then timeline type. `find` maps a
// name to an index, negative when unknown, and `read` handles the keys of one timeline. A missing
// member is no failure in itself, so animation.ok() decides that case.
bool AnimationJson::readTargets(JsonFields& animation, const char* member, const char* kind,
                                const FindTarget& find, const ReadTimeline& read) {
    const rapidjson::Value* targets = animation.object(member);
    if (!targets) return animation.ok();
    for (const auto& target : targets->GetObject()) {
        std::string name = target.name.GetString();
        int index = find(name);
        if (index < 0 || !target.value.IsObject()) {
            animation.fail(std::string(kind) + " not found or not an object: " + name);
            return false;
        }
        std::string context = animation.context() + " " + kind + " '" + name + "'";
        for (const auto& timeline : target.value.GetObject()) {
            std::string type = timeline.name.GetString();
            // `read` has already written its message, so the failure is only passed on.
            if (!read(index, type, timeline.value, context + " " + type)) return false;
        }
    }
    return true;
}

bool AnimationJson::readBones(JsonFields& animation, Timelines& out) {
    auto find = [this](const std::string& name) {
        const BoneData* bone = _data.findBone(name);
        return bone ? bone->index : -1;
    };
    // The lambda adds `out`, which readTargets knows nothing about; it captures by reference
    // because it runs only during this call.
    return readTargets(animation, "bones", "bone", find,
                       [&](int index, const std::string& type, const rapidjson::Value& keys,
                           const std::string& context) {
                           return readBoneTimeline(index, type, keys, context, out);
                       });
}

// Reads one timeline of one bone. The timeline joins `out` only after its last key has been read,
// so a failing key leaves no half-filled timeline in the list.
bool AnimationJson::readBoneTimeline(int boneIndex, const std::string& type,
                                     const rapidjson::Value& keys, const std::string& context,
                                     Timelines& out) {
    const rapidjson::Value* frames = keyArray(keys, context);
    if (!frames) return false;
    size_t count = frames->Size();
    if (type == "rotate") {
        auto timeline = std::make_unique<RotateTimeline>(count, boneIndex);
        for (size_t i = 0; i < count; ++i) {
            JsonFields key((*frames)[i], keyContext(context, i), _error);
            // 3.8 keys the angle as "angle"; later files as "value".
            float angle = key.number("angle", key.number("value", 0));
            timeline->setFrame(i, key.number("time", 0), &angle);
            if (!readCurve(key, *timeline, i)) return false;
        }
        out.push_back(std::move(timeline));
        return true;
    }
    // Translate is the starting value, so the chain below needs to name it only to tell it from an
    // unknown type.
    TimelineType kind = TimelineType::Translate;
    if (type == "scale") {
        kind = TimelineType::Scale;
    } else if (type == "shear") {
        kind = TimelineType::Shear;
    } else if (type != "translate") {
        _error = context + ": unknown bone timeline type";
        return false;
    }
    // An axis left out of a key means no change: factor 1 for scale, 0 for translate and shear.
    float fallback = kind == TimelineType::Scale ? 1.0f : 0.0f;
    // Only translation is a length. With _scale 0.5 a translate x of 10 is stored as 5, while a
    // scale x of 10 stays 10.
    float scale = kind == TimelineType::Translate ? _scale : 1.0f;
    auto timeline = std::make_unique<BoneVectorTimeline>(kind, count, boneIndex);
    for (size_t i = 0; i < count; ++i) {
        JsonFields key((*frames)[i], keyContext(context, i), _error);
        const float values[2] = {key.number("x", fallback) * scale,
                                 key.number("y", fallback) * scale};
        timeline->setFrame(i, key.number("time", 0), values);
        if (!readCurve(key, *timeline, i)) return false;
    }
    out.push_back(std::move(timeline));
    return true;
}

bool AnimationJson::readSlots(JsonFields& animation, Timelines& out) {
    auto find = [this](const std::string& name) {
        const SlotData* slot = _data.findSlot(name);
        return slot ? slot->index : -1;
    };
    return readTargets(animation, "slots", "slot", find,
                       [&](int index, const std::string& type, const rapidjson::Value& keys,
                           const std::string& context) {
                           return readSlotTimeline(index, type, keys, context, out);
                       });
}

bool AnimationJson::readSlotTimeline(int slotIndex, const std::string& type,
                                     const rapidjson::Value& keys, const std::string& context,
                                     Timelines& out) {
    const rapidjson::Value* frames = keyArray(keys, context);
    if (!frames) return false;
    size_t count = frames->Size();
    if (type == "attachment") {
        auto timeline = std::make_unique<AttachmentTimeline>(count, slotIndex);
        for (size_t i = 0; i < count; ++i) {
            JsonFields key((*frames)[i], keyContext(context, i), _error);
            timeline->setFrame(i, key.number("time", 0), key.string("name"));
            // Attachment keys have no curve, so the check that readCurve makes for the other
            // timelines has to be made here.
            if (!key.ok()) return false;
        }
        out.push_back(std::move(timeline));
        return true;
    }
    bool twoColor = type == "twoColor";
    // Everything that is neither "attachment", "twoColor" nor "color" ends here.
    if (!twoColor && type != "color") {
        _error = context + ": unknown slot timeline type";
        return false;
    }
    auto timeline = std::make_unique<ColorTimeline>(count, slotIndex, twoColor);
    for (size_t i = 0; i < count; ++i) {
        JsonFields key((*frames)[i], keyContext(context, i), _error);
        Color light = key.color(twoColor ? "light" : "color", Color{});
        Color dark = key.color("dark", Color{0, 0, 0, 1}, false);
        // The light colour comes with its alpha, the dark one without. All seven values are passed
        // in both cases; the flag given to the constructor says whether the timeline has two
        // colours.
        const float values[7] = {light.r, light.g, light.b, light.a, dark.r, dark.g, dark.b};
        timeline->setFrame(i, key.number("time", 0), values);
        if (!readCurve(key, *timeline, i)) return false;
    }
    out.push_back(std::move(timeline));
    return true;
}

bool AnimationJson::readIk(JsonFields& animation, Timelines& out) {
    const rapidjson::Value* iks = animation.object("ik");
    if (!iks) return animation.ok();
    for (const auto& ik : iks->GetObject()) {
        std::string context = animation.context() + " ik '" + ik.name.GetString() + "'";
        // The timeline refers to the constraint by its position in the skeleton's list, which is
        // found by searching for the object the name lookup returned.
        int index = indexOf(_data.getIkConstraints(), _data.findIkConstraint(ik.name.GetString()));
        if (index < 0) {
            animation.fail(std::string("IK constraint not found: ") + ik.name.GetString());
            return false;
        }
        const rapidjson::Value* frames = keyArray(ik.value, context);
        if (!frames) return false;
        auto timeline = std::make_unique<IkConstraintTimeline>(frames->Size(), index);
        for (size_t i = 0; i < frames->Size(); ++i) {
            JsonFields key((*frames)[i], keyContext(context, i), _error);
            IkConstraintTimeline::Switches switches;
            // A missing "bendPositive" counts as true and gives direction 1; false gives -1.
            switches.bendDirection = key.boolean("bendPositive", true) ? 1 : -1;
            switches.compress = key.boolean("compress", false);
            switches.stretch = key.boolean("stretch", false);
            // Softness is a length and is scaled, mix is a share and is not: with _scale 0.5 a
            // softness of 20 is stored as 10. A key without "mix" applies the constraint in full.
            timeline->setFrame(i, key.number("time", 0), key.number("mix", 1),
                               key.number("softness", 0) * _scale, switches);
            if (!readCurve(key, *timeline, i)) return false;
        }
        out.push_back(std::move(timeline));
    }
    return true;
}

bool AnimationJson::readTransforms(JsonFields& animation, Timelines& out) {
    const rapidjson::Value* transforms = animation.object("transform");
    if (!transforms) return animation.ok();
    for (const auto& entry : transforms->GetObject()) {
        std::string name = entry.name.GetString();
        std::string context = animation.context() + " transform '" + name + "'";
        int index = indexOf(_data.getTransformConstraints(), _data.findTransformConstraint(name));
        if (index < 0) {
            animation.fail("transform constraint not found: " + name);
            return false;
        }
        const rapidjson::Value* frames = keyArray(entry.value, context);
        if (!frames) return false;
        auto timeline = std::make_unique<TransformConstraintTimeline>(frames->Size(), index);
        for (size_t i = 0; i < frames->Size(); ++i) {
            JsonFields key((*frames)[i], keyContext(context, i), _error);
            // Each mix that a key leaves out is 1, so an empty key means full effect and not none.
            // The order rotate, translate, scale, shear is the order in which the timeline
            // receives them.
            const float mixes[4] = {key.number("rotateMix", 1), key.number("translateMix", 1),
                                    key.number("scaleMix", 1), key.number("shearMix", 1)};
            timeline->setFrame(i, key.number("time", 0), mixes);
            if (!readCurve(key, *timeline, i)) return false;
        }
        out.push_back(std::move(timeline));
    }
    return true;
}

bool AnimationJson::readPaths(JsonFields& animation, Timelines& out) {
    // When both spellings are present, "path" is read and "paths" is ignored.
    const char* member = animation.has("path") ? "path" : "paths";
    const rapidjson::Value* paths = animation.object(member);
    if (!paths) return animation.ok();
    for (const auto& entry : paths->GetObject()) {
        std::string name = entry.name.GetString();
        std::string context = animation.context() + " path '" + name + "'";
        const PathConstraintData* data = _data.findPathConstraint(name);
        int index = indexOf(_data.getPathConstraints(), data);
        // This also guards `data`: a null lookup gives index -1 and returns here, before the modes
        // below are read through the pointer.
        if (index < 0 || !entry.value.IsObject()) {
            animation.fail("path constraint not found: " + name);
            return false;
        }
        // One constraint may have up to three kinds of timeline, and each becomes a separate entry
        // in `out`.
        for (const auto& kind : entry.value.GetObject()) {
            std::string type = kind.name.GetString();
            using Kind = PathConstraintTimeline::Kind;
            Kind timelineKind = Kind::Mix;
            // Whether a value is a length depends on the constraint's mode. With _scale 0.5 a
            // fixed position of 100 becomes 50, while in another position mode 0.25 stays 0.25.
            // Spacing is the reverse case: all modes but Percent are scaled.
            float scale = 1;
            if (type == "position") {
                timelineKind = Kind::Position;
                if (data->positionMode == PositionMode::Fixed) scale = _scale;
            } else if (type == "spacing") {
                timelineKind = Kind::Spacing;
                if (data->spacingMode != SpacingMode::Percent) scale = _scale;
            } else if (type != "mix") {
                animation.fail("unknown path timeline: " + type);
                return false;
            }
            const rapidjson::Value* frames = keyArray(kind.value, context + " " + type);
            if (!frames) return false;
            auto timeline =
                std::make_unique<PathConstraintTimeline>(timelineKind, frames->Size(), index);
            for (size_t i = 0; i < frames->Size(); ++i) {
                JsonFields key((*frames)[i], keyContext(context, i), _error);
                float values[2] = {key.number("rotateMix", 1), key.number("translateMix", 1)};
                // Position and spacing keys hold one number in a field named like the timeline
                // itself, and it replaces the rotate mix in values[0]. Mix keys use both places.
                if (timelineKind != Kind::Mix) values[0] = key.number(type.c_str(), 0) * scale;
                timeline->setFrame(i, key.number("time", 0), values);
                if (!readCurve(key, *timeline, i)) return false;
            }
            out.push_back(std::move(timeline));
        }
    }
    return true;
}

// Deforms are nested three deep: skin, slot, attachment. This level resolves the skin,
// readSkinDeforms the slot and the attachment, and readDeform reads the keys.
bool AnimationJson::readDeforms(JsonFields& animation, Timelines& out) {
    const rapidjson::Value* skins = animation.object("deform");
    if (!skins) return animation.ok();
    for (const auto& skinEntry : skins->GetObject()) {
        const Skin* skin = _data.findSkin(skinEntry.name.GetString());
        if (!skin || !skinEntry.value.IsObject()) {
            animation.fail(std::string("deform skin not found: ") + skinEntry.name.GetString());
            return false;
        }
        if (!readSkinDeforms(animation, *skin, skinEntry.value, out)) return false;
    }
    return true;
}

bool AnimationJson::readSkinDeforms(JsonFields& animation, const Skin& skin,
                                    const rapidjson::Value& slots, Timelines& out) {
    for (const auto& slotEntry : slots.GetObject()) {
        const SlotData* slot = _data.findSlot(slotEntry.name.GetString());
        if (!slot || !slotEntry.value.IsObject()) {
            animation.fail(std::string("deform slot not found: ") + slotEntry.name.GetString());
            return false;
        }
        for (const auto& entry : slotEntry.value.GetObject()) {
            std::string context = animation.context() + " deform '" + entry.name.GetString() + "'";
            const Attachment* attachment = skin.getAttachment(slot->index, entry.name.GetString());
            // A missing attachment is treated as a region, which the test below rejects, so one
            // condition covers both a wrong type and a null pointer. Past it the pointer can be
            // dereferenced and cast to VertexAttachment.
            AttachmentType type = attachment ? attachment->getType() : AttachmentType::Region;
            if (type != AttachmentType::Mesh && type != AttachmentType::BoundingBox &&
                type != AttachmentType::Path) {
                _error = context + ": no mesh, bounding box or path of that name";
                return false;
            }
            const auto& vertices = static_cast<const VertexAttachment&>(*attachment);
            if (!readDeform(slot->index, vertices, entry.value, context, out)) return false;
        }
    }
    return true;
}

// Reads the keys of one attachment. A key gives only a run of changed numbers from "offset" on,
// and each is widened here to a full frame of `length` numbers.
bool AnimationJson::readDeform(int slotIndex, const VertexAttachment& attachment,
                               const rapidjson::Value& keys, const std::string& context,
                               Timelines& out) {
    const rapidjson::Value* frames = keyArray(keys, context);
    if (!frames) return false;
    size_t length = attachment.getDeformLength();
    auto timeline = std::make_unique<DeformTimeline>(frames->Size(), slotIndex, attachment);
    for (size_t i = 0; i < frames->Size(); ++i) {
        JsonFields key((*frames)[i], keyContext(context, i), _error);
        int offset = key.integer("offset", 0);
        std::vector<float> deltas = key.numbers("vertices", _scale);
        // The offset counts single numbers, not vertices. With length 8, offset 2 and 4 deltas
        // change the places 2 to 5, while offset 6 with 4 deltas needs 10 places and fails. The
        // sign is tested first, because -1 converted to size_t plus 2 deltas would wrap round to 1
        // and pass.
        if (key.ok() && (offset < 0 || static_cast<size_t>(offset) + deltas.size() > length)) {
            key.fail("vertices do not fit the attachment");
        }
        if (!key.ok()) return false;
        // Unweighted frames hold positions (setup + delta), weighted ones the deltas.
        std::vector<float> vertices(length, 0.0f);
        // A setup value of 10 with a delta of 2 is stored as 12 when unweighted and as 2 when
        // weighted. The additions below need getVertices() to hold at least `length` numbers. A
        // key without "vertices" yields the setup shape, or all zeros when weighted.
        if (!attachment.isWeighted()) vertices = attachment.getVertices();
        for (size_t v = 0; v < deltas.size(); ++v) vertices[offset + v] += deltas[v];
        timeline->setFrame(i, key.number("time", 0), std::move(vertices));
        if (!readCurve(key, *timeline, i)) return false;
    }
    out.push_back(std::move(timeline));
    return true;
}

bool AnimationJson::readEvents(JsonFields& animation, Timelines& out) {
    const rapidjson::Value* events = animation.array("events");
    if (!events) return animation.ok();
    std::string context = animation.context() + " events";
    // Only the check is wanted here; keyArray would return the same array.
    if (!keyArray(*events, context)) return false;
    auto timeline = std::make_unique<EventTimeline>(events->Size());
    for (size_t i = 0; i < events->Size(); ++i) {
        JsonFields key((*events)[i], keyContext(context, i), _error);
        std::string name = key.string("name");
        const EventData* data = _data.findEvent(name);
        // An unknown event must end the read before the next lines take their defaults from
        // `data`.
        if (key.ok() && !data) key.fail("event not found: " + name);
        if (!key.ok()) return false;
        Event event;
        event.data = data;
        event.time = key.number("time", 0);
        // What the key leaves out comes from the event's definition in the skeleton, so a key
        // holding just a name and a time repeats the defined values.
        event.intValue = key.integer("int", data->intValue);
        event.floatValue = key.number("float", data->floatValue);
        event.stringValue = key.string("string", data->stringValue);
        // A key's sound plays at full volume, centred, unless the key says otherwise.
        event.volume = key.number("volume", 1);
        event.balance = key.number("balance", 0);
        // A second check, for the fields read since the first one; event keys have no curve to do
        // it.
        if (!key.ok()) return false;
        timeline->setFrame(i, std::move(event));
    }
    out.push_back(std::move(timeline));
    return true;
}

bool AnimationJson::readDrawOrder(JsonFields& animation, Timelines& out) {
    // 3.8 writes "drawOrder"; some older files "draworder".
    const char* member = animation.has("drawOrder") ? "drawOrder" : "draworder";
    const rapidjson::Value* keys = animation.array(member);
    if (!keys) return animation.ok();
    std::string context = animation.context() + " drawOrder";
    if (!keyArray(*keys, context)) return false;
    auto timeline = std::make_unique<DrawOrderTimeline>(keys->Size());
    for (size_t i = 0; i < keys->Size(); ++i) {
        JsonFields key((*keys)[i], keyContext(context, i), _error);
        std::vector<int> order;
        if (!readDrawOrderKey(key, order)) return false;
        // A key without "offsets" passes an empty order here, whereas an empty "offsets" list
        // passes the full order 0, 1, 2 and so on.
        timeline->setFrame(i, key.number("time", 0), std::move(order));
        if (!key.ok()) return false;
    }
    out.push_back(std::move(timeline));
    return true;
}

// Expands the moved slots of one key into a full draw order, where order[place] is the index of
// the slot drawn at that place. Example with 4 slots and slot 0 moved by +2: slot 0 takes place 2,
// slots 1, 2 and 3 remain, and the result is 1, 2, 0, 3.
bool AnimationJson::readDrawOrderKey(JsonFields& key, std::vector<int>& order) {
    const rapidjson::Value* offsets = key.array("offsets");
    if (!offsets) return key.ok();
    int slotCount = static_cast<int>(_data.getSlots().size());
    std::vector<std::pair<int, int>> moves;  // (slot index, offset)
    for (const auto& entry : offsets->GetArray()) {
        JsonFields fields(entry, key.context() + " offset", _error);
        const SlotData* slot = _data.findSlot(fields.string("slot"));
        int offset = fields.integer("offset", 0);
        if (fields.ok() && !slot) fields.fail("slot not found");
        // Returning here keeps an unknown slot from being dereferenced in the next line.
        if (!fields.ok()) return false;
        moves.emplace_back(slot->index, offset);
    }
    // The loop below walks the slots upwards once, so the moves must be in ascending slot order,
    // whatever order the file lists them in.
    std::sort(moves.begin(), moves.end());
    // Moved slots go to their index + offset; the others keep their relative order and fill
    // the remaining places.
    order.assign(slotCount, -1);
    std::vector<int> unchanged;
    int next = 0;
    for (const auto& [slot, offset] : moves) {
        // `next` is one past the last slot handled. As the moves are sorted, a smaller slot can
        // only be the same one again: after slot 3, `next` is 4 and another 3 is refused.
        if (slot < next) {
            key.fail("a slot is moved twice");
            return false;
        }
        while (next < slot) unchanged.push_back(next++);
        int place = slot + offset;
        // The range is tested before order[place] is read. A place other than -1 was already taken
        // by an earlier move.
        if (place < 0 || place >= slotCount || order[place] != -1) {
            key.fail("a slot offset leaves the draw order or collides");
            return false;
        }
        // `next` equals `slot` here, since the loop above has just advanced it that far; the
        // increment marks the slot as handled.
        order[place] = next++;
    }
    while (next < slotCount) unchanged.push_back(next++);
    // Filling from the back lets the remaining slots be taken off the end of `unchanged` while
    // they keep their order. Each move took one place and one slot, so there are as many gaps as
    // slots left and `unchanged` cannot run out.
    for (int i = slotCount - 1; i >= 0; --i) {
        if (order[i] == -1) {
            order[i] = unchanged.back();
            unchanged.pop_back();
        }
    }
    return true;
}

}  // namespace spine
