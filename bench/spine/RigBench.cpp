// One frame (animation update and apply, world transforms) of a generated 80-bone rig with
// IK, transform and path constraints, a weighted mesh, Bézier keys and two tracks, next to
// the reference runtime on the same rig when node and its package are installed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "spine/AnimationState.h"
#include "spine/AnimationStateData.h"
#include "spine/Atlas.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/TrackEntry.h"
#include "tests/support/AllocationCounter.h"

namespace {

const std::string kRig = std::string(SPINE_RIGS) + "/random-80.json";
const std::string kAtlas = std::string(SPINE_RIGS) + "/rigs.atlas";

struct Rig {
    std::unique_ptr<spine::Atlas> atlas;
    std::unique_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::Skeleton> skeleton;
    std::unique_ptr<spine::AnimationStateData> mixes;
    std::unique_ptr<spine::AnimationState> state;
    std::string error;

    Rig() {
        atlas = spine::Atlas::createFromFile(kAtlas, nullptr, &error);
        if (!atlas) return;
        spine::SkeletonJson reader(*atlas);
        data = reader.readSkeletonDataFile(kRig);
        error = reader.getError();
        if (!data) return;
        skeleton = std::make_unique<spine::Skeleton>(*data);
        mixes = std::make_unique<spine::AnimationStateData>(*data);
        state = std::make_unique<spine::AnimationState>(*mixes);
        state->setAnimation(0, "walk", true);
        state->setAnimation(1, "wave", true)->setAlpha(0.5f);
    }

    void frame() {
        state->update(1.0f / 60);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
        benchmark::DoNotOptimize(skeleton->getBones().back()->getWorldX());
    }
};

// Nanoseconds per frame of the reference runtime, or a negative number when it cannot run.
double referenceNanosPerFrame() {
    static double cached = [] {
        std::string script = std::string(SPINE_BENCH_DIR) + "/reference-frame.js";
        std::string command = "node " + script + " " + kRig + " 20000 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1.0;
        char line[64] = {};
        bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        int status = pclose(pipe);
        return read && status == 0 ? std::atof(line) : -1.0;
    }();
    return cached;
}

void FrameOfEightyBoneRig(benchmark::State& bench) {
    Rig rig;
    if (!rig.data) {
        bench.SkipWithError(rig.error.c_str());
        return;
    }
    for (int i = 0; i < 100; ++i) rig.frame();
    bool counting = AllocationCounter::isCounting();
    size_t allocations = 0;
    auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : bench) {
        // Counted around the frame alone, so the benchmark's own bookkeeping stays out.
        size_t before = AllocationCounter::count();
        rig.frame();
        allocations += AllocationCounter::count() - before;
        ++frames;
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    double ours =
        std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(frames);
    bench.counters["ns/frame"] = ours;
    if (counting) {
        bench.counters["allocations/frame"] =
            static_cast<double>(allocations) / static_cast<double>(frames);
    }
    double reference = referenceNanosPerFrame();
    if (reference > 0) {
        bench.counters["reference ns/frame"] = reference;
        bench.counters["reference/ours"] = reference / ours;
    } else {
        bench.SetLabel("reference runtime not installed (npm install in tools/spine-reference)");
    }
}
BENCHMARK(FrameOfEightyBoneRig)->Unit(benchmark::kMicrosecond);

}  // namespace
