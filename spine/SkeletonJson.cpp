/*
 * Loads a skeleton from JSON into a SkeletonData. readSkeletonData() parses the text and runs one
 * reader per section, in an order where names refer to things already loaded; skins and animations
 * are handed to SkinJson and AnimationJson. Most sections go through readEach(), which calls a
 * reader for each array item. The readers share _error: a failed step returns false, the rest are
 * skipped and the caller gets null instead of a partial skeleton. Distances are multiplied by
 * _scale while reading, so a new scale needs a new load.
 */
#include "spine/SkeletonJson.h"

#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>

#include "spine/AnimationJson.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/ConstraintCycles.h"
#include "spine/JsonFields.h"
#include "spine/RuntimeLog.h"
#include "spine/SkeletonData.h"
#include "spine/SkinJson.h"
#include "spine/WordTable.h"

namespace spine {
namespace {

// Returns false for a word outside the table, which the caller reports together with the bone it
// belongs to.
bool parseTransformMode(const std::string& name, TransformMode& mode) {
    static const std::pair<const char*, TransformMode> kModes[] = {
        {"normal", TransformMode::Normal},
        {"onlyTranslation", TransformMode::OnlyTranslation},
        {"noRotationOrReflection", TransformMode::NoRotationOrReflection},
        {"noScale", TransformMode::NoScale},
        {"noScaleOrReflection", TransformMode::NoScaleOrReflection},
    };
    return lookUpWord(kModes, name, mode);
}

// As with transform modes, a false result makes the caller reject the slot.
bool parseBlendMode(const std::string& name, BlendMode& mode) {
    static const std::pair<const char*, BlendMode> kModes[] = {
        {"normal", BlendMode::Normal},
        {"additive", BlendMode::Additive},
        {"multiply", BlendMode::Multiply},
        {"screen", BlendMode::Screen},
    };
    return lookUpWord(kModes, name, mode);
}

// Older files use two flags instead of the transform mode.
TransformMode legacyTransformMode(JsonFields& fields) {
    // Both flags default to true, so a bone with neither flag gets the Normal mode.
    bool inheritRotation = fields.boolean("inheritRotation", true);
    bool inheritScale = fields.boolean("inheritScale", true);
    // The case with both flags off has to come first, or the single tests below would catch it.
    if (!inheritRotation && !inheritScale) return TransformMode::OnlyTranslation;
    if (!inheritRotation) return TransformMode::NoRotationOrReflection;
    if (!inheritScale) return TransformMode::NoScale;
    return TransformMode::Normal;
}

// Builds the label used in error messages, such as bones[3] 'arm'. It runs before the caller has
// checked the item's type, so it must cope with a value that is not an object and with a missing
// or non-string name.
std::string itemContext(const char* kind, size_t index, const rapidjson::Value& json) {
    std::string context = std::string(kind) + "[" + std::to_string(index) + "]";
    if (json.IsObject()) {
        auto name = json.FindMember("name");
        if (name != json.MemberEnd() && name->value.IsString()) {
            context += " '" + std::string(name->value.GetString()) + "'";
        }
    }
    return context;
}

}  // namespace

// Calls `read` for the items of an array section in file order and stops at the first failure.
// Items read before that stay in the data, which readSkeletonData() then throws away.
bool SkeletonJson::readEach(const rapidjson::Value& root, const char* member,
                            const std::function<bool(const rapidjson::Value&, size_t)>& read) {
    JsonFields top(root, "skeleton file", _error);
    const rapidjson::Value* items = top.array(member);
    // No array and no error means the section is absent, which is allowed; ok() tells that apart
    // from a failure.
    if (!items) return top.ok();
    for (rapidjson::SizeType i = 0; i < items->Size(); ++i) {
        if (!read((*items)[i], i)) return false;
    }
    return true;
}

// Works with a loader supplied by the caller; _ownedLoader is not set here.
SkeletonJson::SkeletonJson(AttachmentLoader& loader) : _loader(loader) {}

// Creates its own loader for the atlas. _loader is initialised from _ownedLoader, so _ownedLoader
// has to be declared before it in the class.
SkeletonJson::SkeletonJson(const Atlas& atlas)
    : _ownedLoader(std::make_unique<AtlasAttachmentLoader>(atlas)), _loader(*_ownedLoader) {}

// Defined here, where the loader types are included, because destroying the owned loader needs its
// complete type.
SkeletonJson::~SkeletonJson() = default;

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& path) {
    // Binary mode keeps line endings unchanged, so the byte offset in a parse error matches the
    // file.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        _error = "cannot read skeleton file: " + path;
        return nullptr;
    }
    std::stringstream content;
    content << file.rdbuf();
    // An empty file arrives as empty text and is reported as invalid JSON.
    return readSkeletonData(content.str());
}

// Returns a complete skeleton, or null with the reason in _error. The error is cleared first so
// that a message from an earlier load cannot linger.
std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(std::string_view json) {
    _error.clear();
    rapidjson::Document document;
    // Iterative parsing keeps deeply nested input from exhausting the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    // The size was passed to the parser because a string_view need not end in a null character.
    if (document.HasParseError()) {
        _error = std::string("invalid JSON at offset ") +
                 std::to_string(document.GetErrorOffset()) + ": " +
                 rapidjson::GetParseError_En(document.GetParseError());
        return nullptr;
    }
    // The section readers look up members on the root, so another kind of value, such as an array,
    // is turned away here.
    if (!document.IsObject()) {
        _error = "skeleton JSON must be an object";
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    SkinJson skins(*data, _loader, _scale, _error);
    // The order matters, and && stops at the first failure. Slots look up bones, constraints look
    // up bones and slots, and linked meshes are resolved only after the skins have been read.
    // Animations come last, when the data they are read against is filled.
    bool ok = readSkeleton(document, *data) && readBones(document, *data) &&
              readSlots(document, *data) && readIkConstraints(document, *data) &&
              readTransformConstraints(document, *data) && readPathConstraints(document, *data) &&
              skins.read(document) && skins.resolveLinkedMeshes() && readEvents(document, *data) &&
              readAnimations(document, *data);
    if (!ok) return nullptr;
    // Has to wait until the constraints of every kind are loaded, since the check covers the whole
    // skeleton. An empty result means no cycle was found.
    std::string cycle = findConstraintCycle(*data);
    if (!cycle.empty()) {
        _error = "skeleton file: constraints depend on each other in a cycle: " + cycle;
        return nullptr;
    }
    return data;
}

// The `skeleton` object is optional; without it the defaults in SkeletonData stay.
bool SkeletonJson::readSkeleton(const rapidjson::Value& root, SkeletonData& data) {
    JsonFields top(root, "skeleton file", _error);
    const rapidjson::Value* skeleton = top.object("skeleton");
    if (!skeleton) return top.ok();
    JsonFields fields(*skeleton, "skeleton", _error);
    data._hash = fields.string("hash");
    data._version = fields.string("spine");
    // The bounds are distances and take the scale; the frame rate below does not.
    data._x = fields.number("x", 0) * _scale;
    data._y = fields.number("y", 0) * _scale;
    data._width = fields.number("width", 0) * _scale;
    data._height = fields.number("height", 0) * _scale;
    data._fps = fields.number("fps", 30);
    data._imagesPath = fields.string("images");
    data._audioPath = fields.string("audio");
    // rfind with position 0 matches only at the start, so this asks whether the version begins
    // with 3. followed by anything. A file marked 4.0 is logged but still loaded; one without a
    // version passes silently.
    if (!data._version.empty() && data._version.rfind("3.", 0) != 0) {
        RuntimeLog::format("skeleton version %s read as 3.8 data", data._version.c_str());
    }
    return fields.ok();
}

// Bones are added one by one, so each sees only the bones before it in the file.
bool SkeletonJson::readBones(const rapidjson::Value& root, SkeletonData& data) {
    return readEach(root, "bones", [&](const rapidjson::Value& json, size_t index) {
        return readBone(json, index, data);
    });
}

// Reads one bone and adds it only if every check passed. Since the first failure stops the load,
// the index given here is also the bone's position in the list.
bool SkeletonJson::readBone(const rapidjson::Value& json, size_t index, SkeletonData& data) {
    JsonFields fields(json, itemContext("bones", index, json), _error);
    // Leaves at once, as the fields below can be read only from an object.
    if (!json.IsObject()) {
        fields.fail("must be an object");
        return false;
    }
    auto bone = std::make_unique<BoneData>();
    bone->index = static_cast<int>(index);
    bone->name = fields.string("name");
    if (bone->name.empty()) fields.fail("'name' is missing");
    // The new bone is not in the list yet, so a match is an earlier bone with the same name.
    if (data.findBone(bone->name)) fields.fail("duplicate bone name");
    std::string parent = fields.string("parent");
    if (!parent.empty()) {
        // The parent must already be loaded. This rejects forward references and also makes a loop
        // of parents, or a bone that is its own parent, impossible.
        bone->parent = data.findBone(parent);
        if (!bone->parent) fields.fail("parent bone not found (parents come first): " + parent);
    } else if (index > 0) {
        // Item 0 may be without a parent and becomes the root, so a skeleton has a single root.
        fields.fail("only the first bone may have no parent");
    }
    // Length and position are distances and are scaled; rotation, scale and shear are not. With a
    // scale of 0.5, an x of 100 is stored as 50.
    bone->length = fields.number("length", 0) * _scale;
    bone->setup.x = fields.number("x", 0) * _scale;
    bone->setup.y = fields.number("y", 0) * _scale;
    bone->setup.rotation = fields.number("rotation", 0);
    bone->setup.scaleX = fields.number("scaleX", 1);
    bone->setup.scaleY = fields.number("scaleY", 1);
    bone->setup.shearX = fields.number("shearX", 0);
    bone->setup.shearY = fields.number("shearY", 0);
    bone->skinRequired = fields.boolean("skin", false);
    // A `transform` member takes precedence; the older flags are read only when it is absent.
    if (fields.has("transform")) {
        std::string mode = fields.string("transform");
        // ok() is tested first so that a bone that has already failed does not get a second,
        // misleading message about its mode.
        if (fields.ok() && !parseTransformMode(mode, bone->transformMode)) {
            fields.fail("unknown transform mode: " + mode);
        }
    } else {
        bone->transformMode = legacyTransformMode(fields);
    }
    if (!fields.ok()) return false;
    data._bones.push_back(std::move(bone));
    return true;
}

// Runs after the bones, because each slot is attached to one of them.
bool SkeletonJson::readSlots(const rapidjson::Value& root, SkeletonData& data) {
    return readEach(root, "slots", [&](const rapidjson::Value& json, size_t index) {
        return readSlot(json, index, data);
    });
}

// Reads one slot. As with bones, it is added only when nothing failed, and its index equals its
// place in the list.
bool SkeletonJson::readSlot(const rapidjson::Value& json, size_t index, SkeletonData& data) {
    JsonFields fields(json, itemContext("slots", index, json), _error);
    if (!json.IsObject()) {
        fields.fail("must be an object");
        return false;
    }
    auto slot = std::make_unique<SlotData>();
    slot->index = static_cast<int>(index);
    slot->name = fields.string("name");
    if (slot->name.empty()) fields.fail("'name' is missing");
    // Slot names must be unique, since path constraints find their target slot by name.
    if (data.findSlot(slot->name)) fields.fail("duplicate slot name");
    std::string bone = fields.string("bone");
    slot->bone = data.findBone(bone);
    if (!slot->bone) fields.fail("bone not found: " + bone);
    slot->color = fields.color("color", Color{});
    // The separate flag is needed because black is a valid dark colour and could not also stand
    // for having none.
    if (fields.has("dark")) {
        slot->darkColor = fields.color("dark", Color{0, 0, 0, 1}, false);
        slot->hasDarkColor = true;
    }
    // Kept as a name only: the skins that hold the attachments are read later.
    slot->attachmentName = fields.string("attachment");
    // A slot without a blend mode draws normally; an unknown word fails the load instead of
    // falling back.
    std::string blend = fields.string("blend", "normal");
    if (fields.ok() && !parseBlendMode(blend, slot->blendMode)) {
        fields.fail("unknown blend mode: " + blend);
    }
    if (!fields.ok()) return false;
    data._slots.push_back(std::move(slot));
    return true;
}

// The `ik` section is optional, like the others that go through readEach().
bool SkeletonJson::readIkConstraints(const rapidjson::Value& root, SkeletonData& data) {
    return readEach(root, "ik", [&](const rapidjson::Value& json, size_t index) {
        return readIkConstraint(json, index, data);
    });
}

// Reads one IK constraint: fields first, then the rules about its bones, so the structure checks
// run only on an item that has read cleanly so far.
bool SkeletonJson::readIkConstraint(const rapidjson::Value& json, size_t index,
                                    SkeletonData& data) {
    JsonFields fields(json, itemContext("ik", index, json), _error);
    if (!json.IsObject()) {
        fields.fail("must be an object");
        return false;
    }
    auto ik = std::make_unique<IkConstraintData>();
    ik->name = fields.string("name");
    ik->order = fields.integer("order", 0);
    ik->mix = fields.number("mix", 1);
    // Softness is a distance and follows the scale; the mix is a plain factor.
    ik->softness = fields.number("softness", 0) * _scale;
    // Stored as a sign: 1 when `bendPositive` is true or missing, -1 when it is false.
    ik->bendDirection = fields.boolean("bendPositive", true) ? 1 : -1;
    ik->compress = fields.boolean("compress", false);
    ik->stretch = fields.boolean("stretch", false);
    ik->uniform = fields.boolean("uniform", false);
    ik->skinRequired = fields.boolean("skin", false);
    ik->target = readTarget(fields, data);
    readConstrainedBones(fields, data, ik->bones);
    if (fields.ok() && (ik->bones.empty() || ik->bones.size() > 2)) {
        fields.fail("needs one or two bones");
    }
    // The order of the names counts: the parent comes first. Since each bone exists once,
    // comparing pointers is enough, and a grandchild is rejected.
    if (fields.ok() && ik->bones.size() == 2 && ik->bones[1]->parent != ik->bones[0]) {
        fields.fail("the second bone must be a child of the first");
    }
    if (!fields.ok()) return false;
    data._ikConstraints.push_back(std::move(ik));
    return true;
}

// Returns null when the bone is unknown. The failure is recorded in `fields`, so callers must
// check ok() before they keep the constraint.
const BoneData* SkeletonJson::readTarget(JsonFields& fields, const SkeletonData& data) {
    std::string target = fields.string("target");
    const BoneData* bone = data.findBone(target);
    if (fields.ok() && !bone) fields.fail("target bone not found: " + target);
    return bone;
}

// Appends the named bones in file order. A missing list leaves `out` empty, and the caller decides
// how many bones it needs.
void SkeletonJson::readConstrainedBones(JsonFields& fields, const SkeletonData& data,
                                        std::vector<const BoneData*>& out) {
    const rapidjson::Value* bones = fields.array("bones");
    if (!bones) return;
    for (const auto& name : bones->GetArray()) {
        // The type is checked first because GetString() may be called only on a string value.
        const BoneData* bone = name.IsString() ? data.findBone(name.GetString()) : nullptr;
        if (!bone) {
            fields.fail(name.IsString() ? std::string("bone not found: ") + name.GetString()
                                        : std::string("'bones' must name existing bones"));
            // Stops at the first bad name. The bones already appended do no harm, since the caller
            // drops the constraint on failure.
            return;
        }
        out.push_back(bone);
    }
}

// Same steps as for IK constraints, with one or more bones and no rule about how they are related.
bool SkeletonJson::readTransformConstraints(const rapidjson::Value& root, SkeletonData& data) {
    return readEach(root, "transform", [&](const rapidjson::Value& json, size_t index) {
        JsonFields fields(json, itemContext("transform", index, json), _error);
        if (!json.IsObject()) {
            fields.fail("must be an object");
            return false;
        }
        auto constraint = std::make_unique<TransformConstraintData>();
        // Another name for the object on the heap; moving the owning pointer into the list later
        // does not move the object.
        TransformConstraintData& c = *constraint;
        c.name = fields.string("name");
        c.order = fields.integer("order", 0);
        c.skinRequired = fields.boolean("skin", false);
        c.target = readTarget(fields, data);
        readConstrainedBones(fields, data, c.bones);
        if (fields.ok() && c.bones.empty()) fields.fail("needs at least one bone");
        c.local = fields.boolean("local", false);
        c.relative = fields.boolean("relative", false);
        c.offsetRotation = fields.number("rotation", 0);
        c.offsetX = fields.number("x", 0) * _scale;
        c.offsetY = fields.number("y", 0) * _scale;
        // These are amounts of offset, so a missing value is 0, unlike a bone's own scale, which
        // defaults to 1.
        c.offsetScaleX = fields.number("scaleX", 0);
        c.offsetScaleY = fields.number("scaleY", 0);
        c.offsetShearY = fields.number("shearY", 0);
        // A mix that is missing counts as 1.
        c.rotateMix = fields.number("rotateMix", 1);
        c.translateMix = fields.number("translateMix", 1);
        c.scaleMix = fields.number("scaleMix", 1);
        c.shearMix = fields.number("shearMix", 1);
        if (!fields.ok()) return false;
        data._transformConstraints.push_back(std::move(constraint));
        return true;
    });
}

// Reads the constraints that tie bones to a path. The word tables are static, so they are built
// once and the lambda can use them without capturing them.
bool SkeletonJson::readPathConstraints(const rapidjson::Value& root, SkeletonData& data) {
    static const std::pair<const char*, PositionMode> kPositions[] = {
        {"fixed", PositionMode::Fixed}, {"percent", PositionMode::Percent}};
    static const std::pair<const char*, SpacingMode> kSpacings[] = {
        {"length", SpacingMode::Length},
        {"fixed", SpacingMode::Fixed},
        {"percent", SpacingMode::Percent}};
    static const std::pair<const char*, RotateMode> kRotations[] = {
        {"tangent", RotateMode::Tangent},
        {"chain", RotateMode::Chain},
        {"chainScale", RotateMode::ChainScale}};
    return readEach(root, "path", [&](const rapidjson::Value& json, size_t index) {
        JsonFields fields(json, itemContext("path", index, json), _error);
        if (!json.IsObject()) {
            fields.fail("must be an object");
            return false;
        }
        auto constraint = std::make_unique<PathConstraintData>();
        PathConstraintData& c = *constraint;
        c.name = fields.string("name");
        c.order = fields.integer("order", 0);
        c.skinRequired = fields.boolean("skin", false);
        readConstrainedBones(fields, data, c.bones);
        if (fields.ok() && c.bones.empty()) fields.fail("needs at least one bone");
        std::string target = fields.string("target");
        // Unlike the other constraints, the target is a slot, so the slots must have been read
        // before this section.
        c.target = data.findSlot(target);
        if (fields.ok() && !c.target) fields.fail("target slot not found: " + target);
        std::string position = fields.string("positionMode", "percent");
        std::string spacing = fields.string("spacingMode", "length");
        std::string rotate = fields.string("rotateMode", "tangent");
        // The three mode words are checked one after another, each only while nothing has failed,
        // so a single unknown word is reported.
        if (fields.ok() && !lookUpWord(kPositions, position, c.positionMode)) {
            fields.fail("unknown position mode: " + position);
        }
        if (fields.ok() && !lookUpWord(kSpacings, spacing, c.spacingMode)) {
            fields.fail("unknown spacing mode: " + spacing);
        }
        if (fields.ok() && !lookUpWord(kRotations, rotate, c.rotateMode)) {
            fields.fail("unknown rotate mode: " + rotate);
        }
        c.offsetRotation = fields.number("rotation", 0);
        c.position = fields.number("position", 0);
        // Must follow the mode lookup, which decides whether the value is a distance. With a scale
        // of 0.5, a fixed position of 40 becomes 20, while a percent position of 0.25 stays as it
        // is.
        if (c.positionMode == PositionMode::Fixed) c.position *= _scale;
        c.spacing = fields.number("spacing", 0);
        // Both Length and Fixed spacing are distances; only Percent is left unscaled.
        if (c.spacingMode != SpacingMode::Percent) c.spacing *= _scale;
        c.rotateMix = fields.number("rotateMix", 1);
        c.translateMix = fields.number("translateMix", 1);
        if (!fields.ok()) return false;
        data._pathConstraints.push_back(std::move(constraint));
        return true;
    });
}

// Events are members of one object, keyed by name, rather than items of an array, so this does not
// use readEach() and error messages carry the name instead of an index.
bool SkeletonJson::readEvents(const rapidjson::Value& root, SkeletonData& data) {
    JsonFields top(root, "skeleton file", _error);
    const rapidjson::Value* events = top.object("events");
    if (!events) return top.ok();
    for (const auto& member : events->GetObject()) {
        auto event = std::make_unique<EventData>();
        event->name = member.name.GetString();
        JsonFields fields(member.value, "event '" + event->name + "'", _error);
        if (!member.value.IsObject()) fields.fail("must be an object");
        event->intValue = fields.integer("int", 0);
        event->floatValue = fields.number("float", 0);
        event->stringValue = fields.string("string");
        event->audioPath = fields.string("audio");
        // Volume defaults to 1 and balance to 0 when the file leaves them out.
        event->volume = fields.number("volume", 1);
        event->balance = fields.number("balance", 0);
        if (!fields.ok()) return false;
        data._events.push_back(std::move(event));
    }
    return true;
}

// Like events, animations are keyed by name in one object. A single reader handles them all,
// working with the skeleton data loaded so far and the same scale and error text.
bool SkeletonJson::readAnimations(const rapidjson::Value& root, SkeletonData& data) {
    JsonFields top(root, "skeleton file", _error);
    const rapidjson::Value* animations = top.object("animations");
    if (!animations) return top.ok();
    AnimationJson reader(data, _scale, _error);
    for (const auto& member : animations->GetObject()) {
        std::unique_ptr<Animation> animation = reader.read(member.name.GetString(), member.value);
        // A null result fails the whole load; one bad animation is not skipped.
        if (!animation) return false;
        data._animations.push_back(std::move(animation));
    }
    return true;
}

}  // namespace spine
