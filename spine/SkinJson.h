#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

namespace spine {

class Attachment;
class AttachmentLoader;
class JsonFields;
class MeshAttachment;
class SkeletonData;
class Skin;
class VertexAttachment;

// Reads the skins of a skeleton file and their attachments; linked meshes are tied to their
// parents once every skin is read.
class SkinJson {
public:
    SkinJson(SkeletonData& data, AttachmentLoader& loader, float scale, std::string& error);

    // Both the array form ([{"name", "attachments"}]) and the older object form
    // ({"skinName": {slot: {...}}}).
    bool read(const rapidjson::Value& root);
    bool resolveLinkedMeshes();

private:
    struct PendingLink {
        MeshAttachment* mesh;
        std::string skin;
        int slotIndex;
        std::string parent;
        bool inheritDeform;
    };

    bool readSkin(const std::string& name, const rapidjson::Value& slots);
    // The bones and constraints a skin makes active.
    bool readSkinMembers(JsonFields& fields, Skin& skin);
    bool readAttachment(Skin& skin, int slotIndex, const std::string& key,
                        const rapidjson::Value& json);
    std::unique_ptr<Attachment> readRegion(Skin& skin, JsonFields& fields, const std::string& name);
    std::unique_ptr<Attachment> readMesh(Skin& skin, int slotIndex, JsonFields& fields,
                                         const std::string& name);
    std::unique_ptr<Attachment> readBoundingBox(JsonFields& fields, const std::string& name);
    std::unique_ptr<Attachment> readClipping(JsonFields& fields, const std::string& name);
    std::unique_ptr<Attachment> readPath(JsonFields& fields, const std::string& name);
    std::unique_ptr<Attachment> readPoint(JsonFields& fields, const std::string& name);
    // Reads "vertices" for `vertexCount` vertices, weighted or not.
    bool readVertices(JsonFields& fields, size_t vertexCount, VertexAttachment& attachment);
    bool readMeshGeometry(JsonFields& fields, MeshAttachment& mesh);

    SkeletonData& _data;
    AttachmentLoader& _loader;
    float _scale;
    std::string& _error;
    std::vector<PendingLink> _links;
};

}  // namespace spine
