#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace spine {

class JsonFields;
struct BoneData;

class Atlas;
class AttachmentLoader;
class SkeletonData;

// Reads Spine JSON skeleton data (format 3.8; the older skin object form and curve arrays are
// accepted too). Failures give null and an error text; nothing is thrown.
class SkeletonJson {
public:
    // The loader must outlive the reader.
    explicit SkeletonJson(AttachmentLoader& loader);
    // Attachments get their regions from the atlas, which must outlive the data.
    explicit SkeletonJson(const Atlas& atlas);
    ~SkeletonJson();
    SkeletonJson(const SkeletonJson&) = delete;
    SkeletonJson& operator=(const SkeletonJson&) = delete;

    // Multiplies every length and position (the data's unit size).
    void setScale(float scale) { _scale = scale; }
    std::unique_ptr<SkeletonData> readSkeletonData(std::string_view json);
    std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& path);
    // Why the last read failed; empty after a successful one.
    const std::string& getError() const { return _error; }

private:
    // Reads every element of the array `member` of the root with `read`.
    bool readEach(const rapidjson::Value& root, const char* member,
                  const std::function<bool(const rapidjson::Value&, size_t)>& read);
    bool readSkeleton(const rapidjson::Value& root, SkeletonData& data);
    bool readBones(const rapidjson::Value& root, SkeletonData& data);
    bool readBone(const rapidjson::Value& json, size_t index, SkeletonData& data);
    bool readSlots(const rapidjson::Value& root, SkeletonData& data);
    bool readSlot(const rapidjson::Value& json, size_t index, SkeletonData& data);
    bool readIkConstraints(const rapidjson::Value& root, SkeletonData& data);
    bool readIkConstraint(const rapidjson::Value& json, size_t index, SkeletonData& data);
    bool readTransformConstraints(const rapidjson::Value& root, SkeletonData& data);
    bool readPathConstraints(const rapidjson::Value& root, SkeletonData& data);
    const BoneData* readTarget(JsonFields& fields, const SkeletonData& data);
    void readConstrainedBones(JsonFields& fields, const SkeletonData& data,
                              std::vector<const BoneData*>& out);
    bool readEvents(const rapidjson::Value& root, SkeletonData& data);
    bool readAnimations(const rapidjson::Value& root, SkeletonData& data);

    std::unique_ptr<AttachmentLoader> _ownedLoader;
    AttachmentLoader& _loader;
    float _scale = 1;
    std::string _error;
};

}  // namespace spine
