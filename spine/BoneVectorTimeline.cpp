/*
 * Applies keyed translation, scale or shear to one bone's animated pose. apply() binds the pose
 * pair with its setup values, samples the keys and mixes each axis separately. Translation and
 * shear go through mixOffset(), scale through mixScale() unless alpha is 1. Inactive bones are
 * left untouched.
 */
#include "spine/BoneVectorTimeline.h"

#include <cmath>

#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/Skeleton.h"

namespace spine {

namespace {

// The pair of pose values a timeline kind drives, with their setup values.
struct Channel {
    // References into the bone's pose, so assigning to them changes the bone itself; the setup
    // values are copies.
    float& x;
    float& y;
    float setupX;
    float setupY;
};

Channel channelOf(TimelineType type, BonePose& pose, const BonePose& setup) {
    switch (type) {
        case TimelineType::Scale:
            return {pose.scaleX, pose.scaleY, setup.scaleX, setup.scaleY};
        case TimelineType::Shear:
            return {pose.shearX, pose.shearY, setup.shearX, setup.shearY};
        default:
            return {pose.x, pose.y, setup.x, setup.y};
    }
}

float signum(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

// Scales mix in magnitude and switch sign at once, so a flip never passes through zero:
// mixing in takes the keyed sign, mixing out keeps the current one.
float mixScale(float current, float setup, float keyed, float alpha, MixBlend mode,
               MixDirection direction) {
    if (direction == MixDirection::Out) {
        switch (mode) {
            case MixBlend::Setup:
                // The keyed magnitude is given the setup sign: setup 1, keyed -2 and alpha 0.25
                // give 1.25, not a move towards -2.
                return setup + (std::fabs(keyed) * signum(setup) - setup) * alpha;
            case MixBlend::First:
            case MixBlend::Replace:
                return current + (std::fabs(keyed) * signum(current) - current) * alpha;
            case MixBlend::Add:
                return current + (std::fabs(keyed) * signum(current) - setup) * alpha;
        }
    }
    switch (mode) {
        case MixBlend::Setup: {
            // The start value takes the keyed sign before mixing: setup 1, keyed -2 and alpha 0.5
            // start at -1 and give -1.5.
            float base = std::fabs(setup) * signum(keyed);
            return base + (keyed - base) * alpha;
        }
        case MixBlend::First:
        case MixBlend::Replace: {
            float base = std::fabs(current) * signum(keyed);
            return base + (keyed - base) * alpha;
        }
        case MixBlend::Add: {
            float sign = signum(keyed);
            // Only the keyed difference from setup is added, with both sides on the keyed sign, so
            // layers accumulate.
            return std::fabs(current) * sign + (keyed - std::fabs(setup) * sign) * alpha;
        }
    }
    return keyed;
}

// Translate and shear keys add to the setup values.
float mixOffset(float current, float setup, float keyed, float alpha, MixBlend mode) {
    switch (mode) {
        case MixBlend::Setup:
            return setup + keyed * alpha;
        case MixBlend::First:
        case MixBlend::Replace:
            // With current 10, setup 4, keyed 2 and alpha 0.5 the goal is 6 and the result 8.
            return current + (setup + keyed - current) * alpha;
        case MixBlend::Add:
            return current + keyed * alpha;
    }
    return current;
}

}  // namespace

void BoneVectorTimeline::apply(Skeleton& skeleton, float time, float alpha, MixBlend mode,
                               MixDirection direction) const {
    Bone& bone = *skeleton.getBones()[_boneIndex];
    if (!bone.isActive()) return;
    Channel channel = channelOf(_type, bone.pose, bone.getData().setup);
    if (beforeFirstFrame(time)) {
        // Before the first key, Setup resets fully whatever alpha is, First eases back by alpha,
        // and Replace and Add keep the pose from earlier timelines.
        if (mode == MixBlend::Setup) {
            channel.x = channel.setupX;
            channel.y = channel.setupY;
        } else if (mode == MixBlend::First) {
            channel.x += (channel.setupX - channel.x) * alpha;
            channel.y += (channel.setupY - channel.y) * alpha;
        }
        return;
    }
    float keyed[2];
    valuesAt(time, keyed);
    if (_type != TimelineType::Scale) {
        channel.x = mixOffset(channel.x, channel.setupX, keyed[0], alpha, mode);
        channel.y = mixOffset(channel.y, channel.setupY, keyed[1], alpha, mode);
        return;
    }
    // Scale keys multiply the setup scale.
    float x = keyed[0] * channel.setupX;
    float y = keyed[1] * channel.setupY;
    // Full alpha takes the keyed scale with its own sign, whatever the direction. Add still
    // contributes only the difference: current 1.5, setup 1 and keyed 1.2 give 1.7.
    if (alpha == 1) {
        if (mode == MixBlend::Add) {
            channel.x += x - channel.setupX;
            channel.y += y - channel.setupY;
        } else {
            channel.x = x;
            channel.y = y;
        }
        return;
    }
    channel.x = mixScale(channel.x, channel.setupX, x, alpha, mode, direction);
    channel.y = mixScale(channel.y, channel.setupY, y, alpha, mode, direction);
}

}  // namespace spine
