/*
 * Collects per-frame figures by scene name and a list of scene visits, then reports both as JSON.
 * add and addVisit only store; medians, percentiles and maxima are worked out when toJson is
 * called, so a report can be taken at any point. writeFile saves that same text.
 */
#include "hosts/headless/FrameProfile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// Nearest-rank percentile, always one of the values and never an average: for 4 values 0.5 gives
// ceil(2) - 1 = index 1, and 1.0 gives index 3, the maximum. fraction must be above 0, since the
// index is unsigned. The list is taken by value, so sorting leaves the caller's order alone.
template <typename T>
double percentile(std::vector<T> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(std::ceil(fraction * values.size())) - 1);
    return static_cast<double>(values[index]);
}

// Adds the surrounding quotes and escapes quotes and backslashes within.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void FrameProfile::add(const std::string& scene, const Frame& frame, size_t textureBytes) {
    auto [entry, fresh] = _scenes.try_emplace(scene);
    // The order number is given on the first frame only, so a scene visited again adds to its old
    // entry and keeps its place.
    if (fresh) entry->second.order = _nextOrder++;
    entry->second.frames.push_back(frame);
    entry->second.textureBytesLast = textureBytes;
    entry->second.textureBytesPeak = std::max(entry->second.textureBytesPeak, textureBytes);
}

void FrameProfile::addVisit(const std::string& scene, double seconds, const CacheCensus& caches) {
    _visits.push_back({scene, seconds, caches});
}

std::string FrameProfile::toJson() const {
    std::ostringstream out;
    out << "{\n";
    writeScenes(out);
    out << ",\n";
    writeVisits(out);
    out << "\n}\n";
    return out.str();
}

void FrameProfile::writeVisits(std::ostream& out) const {
    out << "  \"visits\": [";
    for (size_t i = 0; i < _visits.size(); ++i) {
        const Visit& visit = _visits[i];
        // The comma goes before each entry but the first, so none trails after the last.
        out << (i == 0 ? "\n" : ",\n") << "    {\"scene\": " << quoted(visit.scene)
            << ", \"atSeconds\": " << visit.seconds
            << ", \"cachesOnEntry\": {\"textures\": " << visit.caches.textures
            << ", \"textureBytes\": " << visit.caches.textureBytes
            << ", \"skeletonData\": " << visit.caches.skeletonData
            << ", \"soundFiles\": " << visit.caches.soundFiles << "}}";
    }
    out << "\n  ]";
}

void FrameProfile::writeScenes(std::ostream& out) const {
    // Sorting by order number lists the scenes as they first appeared. The name pointers stay
    // valid because the map is not changed here.
    std::vector<std::pair<int, const std::string*>> order;
    for (const auto& [name, scene] : _scenes) order.emplace_back(scene.order, &name);
    std::sort(order.begin(), order.end());
    out << "  \"scenes\": [";
    bool first = true;
    for (const auto& [position, name] : order) {
        const SceneFrames& scene = _scenes.at(*name);
        std::vector<double> cpu;
        std::vector<int> calls;
        std::vector<int64_t> steadyAllocations;
        for (size_t i = 0; i < scene.frames.size(); ++i) {
            cpu.push_back(scene.frames[i].cpuMillis);
            calls.push_back(scene.frames[i].drawCalls);
            // Warm-up frames count for time and draw calls but not for allocations. A scene with
            // no frames beyond them reports 0 steady frames, and percentile gives 0 for its empty
            // list.
            if (i >= kWarmUpFrames) steadyAllocations.push_back(scene.frames[i].allocations);
        }
        out << (first ? "\n" : ",\n") << "    {\"scene\": " << quoted(*name)
            << ", \"frames\": " << scene.frames.size()
            << ", \"cpuMillisMedian\": " << percentile(cpu, 0.5)
            << ", \"cpuMillisP99\": " << percentile(cpu, 0.99)
            << ", \"drawCallsMedian\": " << percentile(calls, 0.5)
            << ", \"drawCallsMax\": " << percentile(calls, 1.0)
            << ", \"steadyFrames\": " << steadyAllocations.size()
            << ", \"allocationsPerSteadyFrameMedian\": " << percentile(steadyAllocations, 0.5)
            << ", \"allocationsPerSteadyFrameMax\": " << percentile(steadyAllocations, 1.0)
            << ", \"textureBytesPeak\": " << scene.textureBytesPeak
            << ", \"textureBytesLast\": " << scene.textureBytesLast << "}";
        first = false;
    }
    out << "\n  ]";
}

bool FrameProfile::writeFile(const std::string& file) const {
    std::ofstream stream(file, std::ios::binary);
    stream << toJson();
    return static_cast<bool>(stream);
}

}  // namespace host
