/*
 * Turns the "skins" member of a skeleton file into Skin objects owned by the skeleton data.
 * Control runs from read to readSkin for the slots, then to readAttachment, which picks a reader
 * by type and stores the result under its key. A reader's null can mean a failure or an attachment
 * the loader declined; the state in JsonFields tells them apart. Bones, slots and constraints must
 * be in the data beforehand, because skins refer to them by name or index. Linked meshes wait in
 * _links, so resolveLinkedMeshes has to run after read.
 */
#include "spine/SkinJson.h"

#include "spine/AttachmentLoader.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/JsonFields.h"
#include "spine/MeshAttachment.h"
#include "spine/PathAttachment.h"
#include "spine/PointAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/RuntimeLog.h"
#include "spine/SkeletonData.h"

namespace spine {

// The data, the loader and the error text are held by reference and must outlive this object.
SkinJson::SkinJson(SkeletonData& data, AttachmentLoader& loader, float scale, std::string& error)
    : _data(data), _loader(loader), _scale(scale), _error(error) {}

bool SkinJson::read(const rapidjson::Value& root) {
    auto it = root.FindMember("skins");
    // A missing or null "skins" is valid and leaves the data without skins from here.
    if (it == root.MemberEnd() || it->value.IsNull()) return true;
    const rapidjson::Value& skins = it->value;
    if (skins.IsObject()) {
        // In this form a member's value is the slot map itself, which leaves no place for bone or
        // constraint lists, so readSkinMembers is not called.
        for (const auto& member : skins.GetObject()) {
            if (!readSkin(member.name.GetString(), member.value)) return false;
        }
        return true;
    }
    if (!skins.IsArray()) {
        _error = "skeleton file: 'skins' must be an array or an object";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < skins.Size(); ++i) {
        JsonFields fields(skins[i], "skins[" + std::to_string(i) + "]", _error);
        // fail() only records the error and does not leave the function; the ok() check further
        // down ends the read.
        if (!skins[i].IsObject()) fields.fail("must be an object");
        std::string name = fields.string("name");
        if (fields.ok() && name.empty()) fields.fail("'name' is missing");
        const rapidjson::Value* attachments = fields.object("attachments");
        if (!fields.ok()) return false;
        // A skin may list only bones or constraints. Giving readSkin an empty object still creates
        // that skin, so readSkinMembers has something to fill.
        static const rapidjson::Value kEmpty(rapidjson::kObjectType);
        if (!readSkin(name, attachments ? *attachments : kEmpty)) return false;
        // back() is the skin just read, because readSkin appends to the list whenever it succeeds.
        if (!readSkinMembers(fields, *_data._skins.back())) return false;
    }
    return true;
}

template <typename T, typename Find>
static bool readNames(JsonFields& fields, const char* key, Find find, std::vector<const T*>& out) {
    const rapidjson::Value* names = fields.array(key);
    // No array is fine when the key is simply absent; ok() is false when the fields have recorded
    // an error.
    if (!names) return fields.ok();
    for (const auto& name : names->GetArray()) {
        const T* item = name.IsString() ? find(name.GetString()) : nullptr;
        // An element that is not a string takes the same path as an unknown name. Names found
        // before it have already been added to `out`.
        if (!item) {
            fields.fail(std::string("'") + key + "' names an unknown item: " +
                        (name.IsString() ? name.GetString() : "(not a name)"));
            return false;
        }
        out.push_back(item);
    }
    return true;
}

bool SkinJson::readSkinMembers(JsonFields& fields, Skin& skin) {
    // The && chain stops at the first list that fails, so the error describes that list and the
    // later ones stay unread.
    const SkeletonData& data = _data;
    return readNames<BoneData>(
               fields, "bones", [&](const char* n) { return data.findBone(n); }, skin.bones) &&
           readNames<IkConstraintData>(
               fields, "ik", [&](const char* n) { return data.findIkConstraint(n); },
               skin.ikConstraints) &&
           readNames<TransformConstraintData>(
               fields, "transform", [&](const char* n) { return data.findTransformConstraint(n); },
               skin.transformConstraints) &&
           readNames<PathConstraintData>(
               fields, "path", [&](const char* n) { return data.findPathConstraint(n); },
               skin.pathConstraints);
}

bool SkinJson::readSkin(const std::string& name, const rapidjson::Value& slots) {
    JsonFields fields(slots, "skin '" + name + "'", _error);
    if (!slots.IsObject()) fields.fail("attachments must be an object");
    // Names must be unique because linked meshes later find their parent's skin by name.
    if (_data.findSkin(name)) fields.fail("duplicate skin name");
    // Must come before GetObject(), which requires the value to be an object.
    if (!fields.ok()) return false;
    auto skin = std::make_unique<Skin>(name);
    for (const auto& slot : slots.GetObject()) {
        const SlotData* slotData = _data.findSlot(slot.name.GetString());
        if (!slotData) {
            fields.fail(std::string("slot not found: ") + slot.name.GetString());
            return false;
        }
        if (!slot.value.IsObject()) {
            fields.fail(std::string("slot '") + slot.name.GetString() + "' must be an object");
            return false;
        }
        for (const auto& attachment : slot.value.GetObject()) {
            if (!readAttachment(*skin, slotData->index, attachment.name.GetString(),
                                attachment.value)) {
                return false;
            }
        }
    }
    // Taken before the move below, which empties `skin`. The Skin itself stays where it is on the
    // heap, so the pointer remains valid. Only the exact name "default" counts.
    if (name == "default") _data._defaultSkin = skin.get();
    _data._skins.push_back(std::move(skin));
    return true;
}

bool SkinJson::readAttachment(Skin& skin, int slotIndex, const std::string& key,
                              const rapidjson::Value& json) {
    JsonFields fields(json, "skin '" + skin.getName() + "' attachment '" + key + "'", _error);
    if (!json.IsObject()) {
        fields.fail("must be an object");
        return false;
    }
    // The key and the name can differ: under key "head" with name "head-2", the skin stores the
    // entry as "head" while the attachment is created as "head-2". Lookups in the skin go by the
    // key.
    std::string name = fields.string("name", key);
    std::string type = fields.string("type", "region");
    if (!fields.ok()) return false;
    std::unique_ptr<Attachment> attachment;
    if (type == "region") {
        attachment = readRegion(skin, fields, name);
    } else if (type == "mesh" || type == "linkedmesh") {
        // Both type names share one reader; whether the mesh is linked depends on "parent" being
        // present, not on the type.
        attachment = readMesh(skin, slotIndex, fields, name);
    } else if (type == "boundingbox") {
        attachment = readBoundingBox(fields, name);
    } else if (type == "point") {
        attachment = readPoint(fields, name);
    } else if (type == "path") {
        attachment = readPath(fields, name);
    } else if (type == "clipping") {
        attachment = readClipping(fields, name);
    } else {
        fields.fail("unknown attachment type: " + type);
    }
    // Checked before the pointer, since null alone does not say whether reading failed.
    if (!fields.ok()) return false;
    // A loader may decline an attachment without failing the skeleton.
    if (attachment) skin.setAttachment(slotIndex, key, std::move(attachment));
    return true;
}

std::unique_ptr<Attachment> SkinJson::readRegion(Skin& skin, JsonFields& fields,
                                                 const std::string& name) {
    std::string path = fields.string("path", name);
    RegionPlacement placement;
    placement.x = fields.number("x", 0) * _scale;
    placement.y = fields.number("y", 0) * _scale;
    placement.scaleX = fields.number("scaleX", 1);
    placement.scaleY = fields.number("scaleY", 1);
    placement.rotation = fields.number("rotation", 0);
    // The default size is in file units and is scaled like a given one: with a scale of 0.5, a
    // region without "width" becomes 16 wide. scaleX, scaleY and rotation are not lengths and stay
    // as read.
    placement.width = fields.number("width", 32) * _scale;
    placement.height = fields.number("height", 32) * _scale;
    Color color = fields.color("color", Color{});
    if (!fields.ok()) return nullptr;
    std::string error;
    std::unique_ptr<RegionAttachment> region = _loader.newRegionAttachment(skin, name, path, error);
    if (!region) {
        // The loader signals a failure by filling `error`; null with an empty text means it
        // declined, and reading goes on without this attachment.
        if (!error.empty()) fields.fail(error);
        return nullptr;
    }
    region->setPlacement(placement);
    region->setColor(color);
    return region;
}

std::unique_ptr<Attachment> SkinJson::readMesh(Skin& skin, int slotIndex, JsonFields& fields,
                                               const std::string& name) {
    std::string path = fields.string("path", name);
    Color color = fields.color("color", Color{});
    float width = fields.number("width", 0) * _scale;
    float height = fields.number("height", 0) * _scale;
    std::string parent = fields.string("parent");
    std::string parentSkin = fields.string("skin");
    // 3.8 writes "deform", older files "inheritDeform".
    bool inheritDeform = fields.boolean("deform", fields.boolean("inheritDeform", true));
    if (!fields.ok()) return nullptr;
    std::string error;
    std::unique_ptr<MeshAttachment> mesh = _loader.newMeshAttachment(skin, name, path, error);
    if (!mesh) {
        if (!error.empty()) fields.fail(error);
        return nullptr;
    }
    mesh->setColor(color);
    mesh->setSize(width, height);
    // A linked mesh gets no geometry here, since its parent may belong to a skin that is read
    // later. The queued raw pointer stays correct when ownership moves to the skin, because the
    // mesh object does not move.
    if (!parent.empty()) {
        _links.push_back({mesh.get(), parentSkin, slotIndex, parent, inheritDeform});
        return mesh;
    }
    if (!readMeshGeometry(fields, *mesh)) return nullptr;
    return mesh;
}

bool SkinJson::readMeshGeometry(JsonFields& fields, MeshAttachment& mesh) {
    std::vector<float> uvs = fields.numbers("uvs");
    if (fields.ok() && uvs.size() % 2 != 0) fields.fail("'uvs' must hold (u, v) pairs");
    // The uvs define the vertex count, so they are read before the vertices, triangles and hull
    // that are checked against it. For example, 8 numbers mean 4 vertices.
    size_t vertexCount = uvs.size() / 2;
    // This limit lets every accepted triangle index, at most 65534, fit the uint16_t it is stored
    // in.
    if (fields.ok() && vertexCount > 65535) fields.fail("too many vertices");
    if (!fields.ok() || !readVertices(fields, vertexCount, mesh)) return false;
    std::vector<uint16_t> triangles;
    if (const rapidjson::Value* indices = fields.array("triangles")) {
        for (const auto& index : indices->GetArray()) {
            if (!index.IsUint() || index.GetUint() >= vertexCount) {
                fields.fail("'triangles' must hold vertex indices below the vertex count");
                return false;
            }
            triangles.push_back(static_cast<uint16_t>(index.GetUint()));
        }
    }
    if (fields.ok() && triangles.size() % 3 != 0) fields.fail("'triangles' must hold triples");
    int hull = fields.integer("hull", 0);
    if (fields.ok() && (hull < 0 || static_cast<size_t>(hull) > vertexCount)) {
        fields.fail("'hull' must be between 0 and the vertex count");
    }
    if (!fields.ok()) return false;
    mesh.setRegionUVs(std::move(uvs));
    mesh.setTriangles(std::move(triangles));
    // The hull is passed on as a number of coordinates, two per vertex: a hull of 4 vertices gives
    // 8.
    mesh.setHullLength(hull * 2);
    return true;
}

bool SkinJson::readVertices(JsonFields& fields, size_t vertexCount, VertexAttachment& attachment) {
    std::vector<float> values = fields.numbers("vertices");
    if (!fields.ok()) return false;
    // The length alone tells the forms apart. A weighted vertex takes at least 5 numbers (a count
    // plus one group of 4), so exactly 2 per vertex must be plain x, y pairs.
    if (values.size() == vertexCount * 2) {
        for (float& value : values) value *= _scale;
        attachment.setUnweighted(std::move(values));
        return true;
    }
    // Weighted: per vertex a bone count, then (bone index, x, y, weight) per bone.
    std::vector<int> bones;
    // `bones` receives each vertex's count followed by its bone indices, and `weights` three
    // floats per bone. For one vertex, {1, 0, 5, 6, 1} at scale 2 gives bones {1, 0} and weights
    // {10, 12, 1}.
    std::vector<float> weights;
    size_t boneCount = _data.getBones().size();
    size_t at = 0;
    size_t read = 0;
    for (; read < vertexCount; ++read) {
        if (at >= values.size()) break;
        float count = values[at++];
        // Making sure the whole group fits before entering the inner loop keeps its reads up to at
        // + 3 inside `values`.
        if (count < 1 || count > static_cast<float>(boneCount) ||
            at + static_cast<size_t>(count) * 4 > values.size()) {
            // One past the end can never equal the size, so the check after the loop reports the
            // mismatch.
            at = values.size() + 1;
            break;
        }
        bones.push_back(static_cast<int>(count));
        for (int i = 0; i < static_cast<int>(count); ++i, at += 4) {
            float bone = values[at];
            if (bone < 0 || bone >= static_cast<float>(boneCount)) {
                fields.fail("'vertices' names a bone index out of range");
                return false;
            }
            bones.push_back(static_cast<int>(bone));
            weights.push_back(values[at + 1] * _scale);
            weights.push_back(values[at + 2] * _scale);
            // The weight is a share, not a length, so it is not scaled.
            weights.push_back(values[at + 3]);
        }
    }
    // Every vertex must be there: bone entries alone can outnumber the vertices.
    if (at != values.size() || read != vertexCount) {
        fields.fail("'vertices' does not match the vertex count");
        return false;
    }
    attachment.setWeighted(std::move(bones), std::move(weights), vertexCount);
    return true;
}

std::unique_ptr<Attachment> SkinJson::readBoundingBox(JsonFields& fields, const std::string& name) {
    int vertexCount = fields.integer("vertexCount", 0);
    // Rejecting negatives here matters because the count is later cast to size_t, where -1 would
    // become a huge number. Zero is allowed.
    if (fields.ok() && (vertexCount < 0 || vertexCount > 65535)) {
        fields.fail("'vertexCount' out of range");
    }
    if (!fields.ok()) return nullptr;
    auto box = std::make_unique<BoundingBoxAttachment>(name);
    if (!readVertices(fields, static_cast<size_t>(vertexCount), *box)) return nullptr;
    return box;
}

std::unique_ptr<Attachment> SkinJson::readPath(JsonFields& fields, const std::string& name) {
    int vertexCount = fields.integer("vertexCount", 0);
    // With 3 vertices per point, 6 is the smallest accepted count and 7 is refused.
    if (fields.ok() && (vertexCount < 6 || vertexCount > 65535 || vertexCount % 3 != 0)) {
        fields.fail("a path needs 3 vertices per curve point and at least 2 points");
    }
    if (!fields.ok()) return nullptr;
    auto path = std::make_unique<PathAttachment>(name);
    path->closed = fields.boolean("closed", false);
    path->constantSpeed = fields.boolean("constantSpeed", true);
    path->lengths = fields.numbers("lengths", _scale);
    // One length per curve point; missing ones read as 0.
    path->lengths.resize(static_cast<size_t>(vertexCount / 3), 0.0f);
    if (!fields.ok() || !readVertices(fields, static_cast<size_t>(vertexCount), *path)) {
        return nullptr;
    }
    return path;
}

std::unique_ptr<Attachment> SkinJson::readClipping(JsonFields& fields, const std::string& name) {
    int vertexCount = fields.integer("vertexCount", 0);
    if (fields.ok() && (vertexCount < 0 || vertexCount > 65535)) {
        fields.fail("'vertexCount' out of range");
    }
    std::string end = fields.string("end");
    // Without "end" the clip keeps a null end slot; a name that is given must match a known slot.
    const SlotData* endSlot = end.empty() ? nullptr : _data.findSlot(end);
    if (fields.ok() && !end.empty() && !endSlot) fields.fail("clipping end slot not found: " + end);
    if (!fields.ok()) return nullptr;
    auto clip = std::make_unique<ClippingAttachment>(name);
    clip->endSlot = endSlot;
    if (!readVertices(fields, static_cast<size_t>(vertexCount), *clip)) return nullptr;
    return clip;
}

std::unique_ptr<Attachment> SkinJson::readPoint(JsonFields& fields, const std::string& name) {
    // The position is scaled, the rotation is not.
    float x = fields.number("x", 0) * _scale;
    float y = fields.number("y", 0) * _scale;
    float rotation = fields.number("rotation", 0);
    if (!fields.ok()) return nullptr;
    return std::make_unique<PointAttachment>(name, x, y, rotation);
}

bool SkinJson::resolveLinkedMeshes() {
    for (const PendingLink& link : _links) {
        // An empty skin name stands for the default skin. If there is none, the parent lookup
        // below yields null and is reported as not found.
        const Skin* skin = link.skin.empty() ? _data.getDefaultSkin() : _data.findSkin(link.skin);
        // The parent is searched in the linked mesh's own slot and by its key in the skin, which
        // may differ from the attachment's name.
        const Attachment* parent =
            skin ? skin->getAttachment(link.slotIndex, link.parent) : nullptr;
        // The type test also protects the static_cast below, which does no check of its own.
        if (!parent || parent->getType() != AttachmentType::Mesh) {
            _error =
                "linked mesh '" + link.mesh->getName() + "': parent mesh not found: " + link.parent;
            return false;
        }
        const auto& parentMesh = static_cast<const MeshAttachment&>(*parent);
        if (parentMesh.getParentMesh()) {
            _error = "linked mesh '" + link.mesh->getName() + "': parent is itself linked";
            return false;
        }
        link.mesh->linkTo(parentMesh, link.inheritDeform);
    }
    _links.clear();
    return true;
}

}  // namespace spine
