// skeleton-pose: loads a skeleton and its atlas (no page pictures needed), plays an
// animation and prints the resulting pose as JSON on stdout.

#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>

#include <cstdio>
#include <iostream>

#include "PoseRequest.h"
#include "spine/AnimationState.h"
#include "spine/AnimationStateData.h"
#include "spine/Atlas.h"
#include "spine/Attachment.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/SlotData.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::OStreamWrapper>;

int fail(const std::string& message) {
    std::fprintf(stderr, "skeleton-pose: %s\n", message.c_str());
    return 1;
}

void writeBones(Writer& out, const spine::Skeleton& skeleton) {
    out.Key("bones");
    out.StartArray();
    for (const auto& bone : skeleton.getBones()) {
        out.StartObject();
        out.Key("name");
        out.String(bone->getData().name.c_str());
        const std::pair<const char*, float> values[] = {
            {"a", bone->getA()}, {"b", bone->getB()},           {"c", bone->getC()},
            {"d", bone->getD()}, {"worldX", bone->getWorldX()}, {"worldY", bone->getWorldY()}};
        for (const auto& [key, value] : values) {
            out.Key(key);
            out.Double(value);
        }
        out.EndObject();
    }
    out.EndArray();
}

void writeSlots(Writer& out, const spine::Skeleton& skeleton) {
    out.Key("slots");
    out.StartArray();
    for (const auto& slot : skeleton.getSlots()) {
        out.StartObject();
        out.Key("name");
        out.String(slot->getData().name.c_str());
        out.Key("attachment");
        if (slot->getAttachment()) {
            out.String(slot->getAttachment()->getName().c_str());
        } else {
            out.Null();
        }
        out.Key("color");
        out.StartObject();
        const std::pair<const char*, float> channels[] = {
            {"r", slot->color.r}, {"g", slot->color.g}, {"b", slot->color.b}, {"a", slot->color.a}};
        for (const auto& [key, value] : channels) {
            out.Key(key);
            out.Double(value);
        }
        out.EndObject();
        out.EndObject();
    }
    out.EndArray();
}

// Plays the request on the skeleton; an error text when an animation or skin is unknown.
std::string pose(const PoseRequest& request, const spine::SkeletonData& data,
                 spine::Skeleton& skeleton) {
    if (request.skin && !skeleton.setSkin(*request.skin)) return "unknown skin: " + *request.skin;
    skeleton.setSlotsToSetupPose();
    spine::AnimationStateData mixes(data);
    spine::AnimationState state(mixes);
    if (request.fromAnimation) {
        if (!mixes.setMix(*request.fromAnimation, request.animation, request.mix)) {
            return "unknown animation: " + *request.fromAnimation + " or " + request.animation;
        }
        state.setAnimation(0, *request.fromAnimation, false);
        state.update(request.fromTime);
        state.apply(skeleton);
    }
    if (!state.setAnimation(0, request.animation, false)) {
        return "unknown animation: " + request.animation;
    }
    state.update(request.time);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<PoseRequest> request = PoseRequest::parse(argc, argv, error);
    if (!request) {
        std::fprintf(stderr, "skeleton-pose: %s\n%s", error.c_str(), PoseRequest::usage());
        return 2;
    }
    auto atlas = spine::Atlas::createFromFile(request->atlasFile, nullptr, &error);
    if (!atlas) return fail(error);
    spine::SkeletonJson reader(*atlas);
    auto data = reader.readSkeletonDataFile(request->skeletonFile);
    if (!data) return fail(reader.getError());
    spine::Skeleton skeleton(*data);
    error = pose(*request, *data, skeleton);
    if (!error.empty()) return fail(error);

    rapidjson::OStreamWrapper stream(std::cout);
    Writer out(stream);
    out.StartObject();
    writeBones(out, skeleton);
    writeSlots(out, skeleton);
    out.EndObject();
    std::cout << "\n";
    return 0;
}
