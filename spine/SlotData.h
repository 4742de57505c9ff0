#pragma once

#include <string>

#include "spine/Color.h"

namespace spine {

struct BoneData;

enum class BlendMode { Normal, Additive, Multiply, Screen };

struct SlotData {
    int index = 0;
    std::string name;
    const BoneData* bone = nullptr;
    Color color;
    // Tint for dark pixels (two-colour tinting); alpha unused.
    Color darkColor{0, 0, 0, 1};
    bool hasDarkColor = false;
    // Setup-pose attachment; empty for none.
    std::string attachmentName;
    BlendMode blendMode = BlendMode::Normal;
};

}  // namespace spine
