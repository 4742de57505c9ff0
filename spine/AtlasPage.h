#pragma once

#include <string>

namespace spine {

enum class AtlasFilter {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};
enum class AtlasWrap { ClampToEdge, Repeat };

// One page picture of an atlas. The texture loader fills `texture` (and the size, when the
// atlas text does not give it); the runtime never looks inside the texture.
struct AtlasPage {
    std::string name;
    std::string format = "RGBA8888";
    int width = 0;
    int height = 0;
    AtlasFilter minFilter = AtlasFilter::Nearest;
    AtlasFilter magFilter = AtlasFilter::Nearest;
    AtlasWrap wrapU = AtlasWrap::ClampToEdge;
    AtlasWrap wrapV = AtlasWrap::ClampToEdge;
    bool premultipliedAlpha = false;
    void* texture = nullptr;
};

}  // namespace spine
