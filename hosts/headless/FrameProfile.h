#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/headless/CacheCensus.h"

namespace host {

// Per scene of a headless run: frames, main-thread CPU time per frame, draw calls per frame,
// heap allocations per steady frame and texture memory; and every visit of a scene in order,
// with what the caches held on its first frame. Written as JSON at the end.
class FrameProfile {
public:
    struct Frame {
        double cpuMillis;
        int drawCalls;
        int64_t allocations;
    };

    // A frame of the scene named `scene` (the running scene's first named child).
    void add(const std::string& scene, const Frame& frame, size_t textureBytes);
    // The first frame of a visit to `scene`, `seconds` into the run.
    void addVisit(const std::string& scene, double seconds, const CacheCensus& caches);
    std::string toJson() const;
    bool writeFile(const std::string& file) const;

    // The first frames of a scene (its loading and entrance) are not steady.
    static constexpr size_t kWarmUpFrames = 120;

private:
    struct SceneFrames {
        std::vector<Frame> frames;
        size_t textureBytesPeak = 0;
        size_t textureBytesLast = 0;
        int order = 0;
    };
    struct Visit {
        std::string scene;
        double seconds;
        CacheCensus caches;
    };
    void writeScenes(std::ostream& out) const;
    void writeVisits(std::ostream& out) const;

    std::map<std::string, SceneFrames> _scenes;
    std::vector<Visit> _visits;
    int _nextOrder = 0;
};

}  // namespace host
