#pragma once

#include <string>

namespace engine {
class Image;
}

// Share of pixels in the middle of two same-sized pictures (a box of `widthShare` by
// `heightShare` around the centre) that differ clearly in colour; -1 when the sizes differ.
double middleDifference(const engine::Image& a, const engine::Image& b, double widthShare,
                        double heightShare);
// The saved photo, or null when it cannot be read (release it).
engine::Image* readPhoto(const std::string& path);
