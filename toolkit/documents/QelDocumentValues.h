#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/BlendFunc.h"
#include "toolkit/documents/QelJson.h"

// The value objects that generation-2 documents share: points, sizes, colours, files and
// blend functions, each read with its own defaults.
class QelDocumentValues {
public:
    // Sizes beyond this are damage, not design: they are clamped with a log line.
    static constexpr float kMaxSize = 16384.0f;

    // {"X", "Y"}, rounded, default 0.
    static engine::Vec2 position(const Json* object);
    // {"ScaleX", "ScaleY"}, rounded, default `fallback` for each missing member.
    static engine::Vec2 scale(const Json* object, float fallback);
    // {"X", "Y"} rounded; nothing when the object is missing.
    static std::optional<engine::Size> size(const Json* object);
    // {"R", "G", "B"}, default 255 each, taken modulo 256.
    static engine::Color3B color(const Json* object);
    // The "Path"; empty when there is none.
    static std::string file(const Json* object);
    // {"Src", "Dst"}, default 1 and 771.
    static engine::BlendFunc blendFunc(const Json* object);
    // Negative sizes become 0 and absurd ones kMaxSize, with a log line naming the node.
    static engine::Size sane(engine::Size size, const char* nodeName);
    static uint8_t byteModulo(int value);
};
