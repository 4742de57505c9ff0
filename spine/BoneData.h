#pragma once

#include <string>

#include "spine/BonePose.h"

namespace spine {

// Which parts of the parent's world transform a bone takes over.
enum class TransformMode {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

struct BoneData {
    int index = 0;
    std::string name;
    const BoneData* parent = nullptr;
    float length = 0;
    BonePose setup;
    TransformMode transformMode = TransformMode::Normal;
    // Only active while a skin that lists the bone (or a descendant) is set.
    bool skinRequired = false;
};

}  // namespace spine
