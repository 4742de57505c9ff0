#pragma once

#include <cstddef>

namespace host {

// What the process-wide caches hold at one moment: scene changes should give back what the
// last scene loaded, so a census on entering a scene is the same on every round of a tour.
struct CacheCensus {
    size_t textures = 0;
    size_t textureBytes = 0;
    size_t skeletonData = 0;
    size_t soundFiles = 0;

    static CacheCensus take();
    bool operator==(const CacheCensus&) const = default;
};

}  // namespace host
