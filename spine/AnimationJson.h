#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "spine/Timeline.h"

namespace spine {

class Animation;
class CurveTimeline;
class JsonFields;
class SkeletonData;
class Skin;
class VertexAttachment;

// Reads one animation of a skeleton file into timelines over the already read data.
class AnimationJson {
public:
    AnimationJson(const SkeletonData& data, float scale, std::string& error);

    // Null with the error text set when the animation is malformed.
    std::unique_ptr<Animation> read(const std::string& name, const rapidjson::Value& json);

private:
    using Timelines = std::vector<std::unique_ptr<Timeline>>;

    using FindTarget = std::function<int(const std::string& name)>;
    using ReadTimeline =
        std::function<bool(int index, const std::string& type, const rapidjson::Value& keys,
                           const std::string& context)>;

    // For each entry of the object `member`: the target's index by name, then each of its
    // timelines read with `read`.
    bool readTargets(JsonFields& animation, const char* member, const char* kind,
                     const FindTarget& find, const ReadTimeline& read);
    bool readBones(JsonFields& animation, Timelines& out);
    bool readBoneTimeline(int boneIndex, const std::string& type, const rapidjson::Value& keys,
                          const std::string& context, Timelines& out);
    bool readSlots(JsonFields& animation, Timelines& out);
    bool readSlotTimeline(int slotIndex, const std::string& type, const rapidjson::Value& keys,
                          const std::string& context, Timelines& out);
    bool readIk(JsonFields& animation, Timelines& out);
    bool readTransforms(JsonFields& animation, Timelines& out);
    bool readPaths(JsonFields& animation, Timelines& out);
    bool readDeforms(JsonFields& animation, Timelines& out);
    bool readSkinDeforms(JsonFields& animation, const Skin& skin, const rapidjson::Value& slots,
                         Timelines& out);
    bool readDeform(int slotIndex, const VertexAttachment& attachment, const rapidjson::Value& keys,
                    const std::string& context, Timelines& out);
    bool readEvents(JsonFields& animation, Timelines& out);
    bool readDrawOrder(JsonFields& animation, Timelines& out);
    bool readDrawOrderKey(JsonFields& key, std::vector<int>& order);
    // Reads "curve" of a key into the timeline's frame.
    bool readCurve(JsonFields& key, CurveTimeline& timeline, size_t frame);
    // The keys as an array of objects; null with an error otherwise.
    const rapidjson::Value* keyArray(const rapidjson::Value& keys, const std::string& context);

    const SkeletonData& _data;
    float _scale;
    std::string& _error;
};

}  // namespace spine
