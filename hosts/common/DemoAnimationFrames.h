#pragma once

#include <string>

namespace host {

// The numbered pictures of the gallery's animated sprite: a star that turns and twinkles,
// written once into a folder and put on the search path (no content file has a series).
class DemoAnimationFrames {
public:
    static constexpr int kCount = 8;
    // The file prefix: frames are prefix + "01.png" to prefix + "08.png". Empty when the
    // folder cannot be written.
    static std::string install();
};

}  // namespace host
