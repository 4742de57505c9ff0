#pragma once

#include "engine/math/Color.h"

namespace host {

// The palette of the art direction, shared by the demo scenes.
namespace palette {

constexpr engine::Color3B kPink{0xff, 0x9e, 0xc7};
constexpr engine::Color3B kDeepPink{0xe8, 0x4a, 0x8a};
constexpr engine::Color3B kLilac{0xc9, 0xa7, 0xff};
constexpr engine::Color3B kMint{0x9e, 0xe6, 0xc9};
constexpr engine::Color3B kSky{0x9f, 0xd6, 0xff};
constexpr engine::Color3B kCream{0xff, 0xf4, 0xe0};
constexpr engine::Color3B kDeepCream{0xff, 0xe3, 0xb8};
constexpr engine::Color3B kGold{0xff, 0xd1, 0x66};
constexpr engine::Color3B kInk{0x5b, 0x3a, 0x55};

}  // namespace palette

}  // namespace host
