#pragma once

#include "engine/platform/Data.h"

namespace engine {

// Decoded RGBA8888 pixels, rows top to bottom, straight (not premultiplied) alpha.
struct ImagePixels {
    Data rgba;
    int width = 0;
    int height = 0;
    // False when the source had no alpha channel (every alpha byte is then 255).
    bool hasAlpha = false;
};

// Largest picture a decoder accepts; bigger headers are refused before any allocation.
inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImagePixels = 4096LL * 4096LL;

inline bool isAcceptedImageSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

}  // namespace engine
