#pragma once

#include "engine/renderer/BlendFunc.h"
#include "spine/SlotData.h"

namespace spine {

// The GL blend factors of a slot blend mode, for premultiplied or straight-alpha textures.
engine::BlendFunc toBlendFunc(BlendMode mode, bool premultipliedAlpha);

}  // namespace spine
