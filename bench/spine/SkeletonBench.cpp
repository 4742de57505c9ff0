// One frame of a character: animation update and apply, world transforms, vertex generation,
// for a 60-bone, 40-slot skeleton (30 regions, 10 weighted meshes) with two animations mixing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "spine/AnimationState.h"
#include "spine/AnimationStateData.h"
#include "spine/Atlas.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonGeometry.h"
#include "spine/SkeletonJson.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kBones = 60;
// Slot i hangs on bone i + 1 and mesh i also uses bone i + 2, so kBones must stay above kSlots and
// above kMeshes + 1. Here the highest bones used are 40 and 11, of 59.
constexpr int kSlots = 40;
constexpr int kMeshes = 10;

// Bones are written in index order, so the number here is also the bone's position in the list,
// which the mesh vertices refer to.
std::string boneName(int i) {
    return i == 0 ? "root" : "b" + std::to_string(i);
}

// Bones form chains of six under the root; every bone turns in both animations.
std::string skeletonJson() {
    std::string bones = R"([{"name": "root"})";
    for (int i = 1; i < kBones; ++i) {
        // Bones 1, 7, 13 and so on hang on the root, the others on the bone before: 6 on 5, but 7
        // on the root. The 59 bones make nine chains of six and a last one of five.
        int parent = i % 6 == 1 ? 0 : i - 1;
        bones += R"(, {"name": ")" + boneName(i) + R"(", "parent": ")" + boneName(parent) +
                 R"(", "x": 12, "rotation": 5, "length": 12})";
    }
    std::string slots = "[";
    std::string attachments;
    for (int i = 0; i < kSlots; ++i) {
        std::string name = "s" + std::to_string(i);
        slots += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "bone": ")" +
                 boneName(i + 1) + R"(", "attachment": "a"})";
        // A weighted vertex is a bone count, then index, x, y and weight for each bone. The first
        // corner is split evenly between bones i + 1 and i + 2, the other three follow bone i + 1
        // alone. For slot 0 the list starts 2, 1, 0, 0, 0.5, 2, 0, 0, 0.5.
        std::string attachment =
            i < kMeshes ? R"({"type": "mesh", "path": "part", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                     "triangles": [0, 1, 2, 2, 3, 0],
                     "vertices": [2, )" +
                              std::to_string(i + 1) + R"(, 0, 0, 0.5, )" + std::to_string(i + 2) +
                              R"(, 0, 0, 0.5, 1, )" + std::to_string(i + 1) + R"(, 10, 0, 1, 1, )" +
                              std::to_string(i + 1) + R"(, 10, 10, 1, 1, )" +
                              std::to_string(i + 1) + R"(, 0, 10, 1]})"
                        : R"({"path": "part", "width": 20, "height": 10})";
        // Every slot calls its attachment "a", the name the slot entries above ask for; the slot's
        // own name keeps them apart in the skin.
        attachments += std::string(i ? ", " : "") + "\"" + name + "\": {\"a\": " + attachment + "}";
    }
    slots += "]";
    std::string keysA, keysB;
    for (int i = 1; i < kBones; ++i) {
        std::string bone = "\"" + boneName(i) + "\"";
        // The first idle key carries a curve, while the walk keys below have none but add a
        // translation, so mixing the two covers both kinds of timeline.
        keysA += std::string(i > 1 ? ", " : "") + bone +
                 R"(: {"rotate": [{"time": 0, "angle": 0, "curve": 0.25, "c3": 0.75},
                      {"time": 0.5, "angle": 20}, {"time": 1, "angle": 0}]})";
        keysB += std::string(i > 1 ? ", " : "") + bone +
                 R"(: {"rotate": [{"time": 0, "angle": -10}, {"time": 1, "angle": 10}],
                      "translate": [{"time": 0, "x": 0}, {"time": 1, "x": 3}]})";
    }
    // The bones array was opened with its first entry and is closed only here; the slots array
    // already has its bracket.
    return R"({"bones": )" + bones + "], \"slots\": " + slots +
           R"(, "skins": [{"name": "default", "attachments": {)" + attachments + "}}]" +
           R"(, "animations": {"idle": {"bones": {)" + keysA + R"(}}, "walk": {"bones": {)" +
           keysB + "}}}}";
}

// The region name "part" must match the path in the attachments, or they find no image area.
const char* kAtlas =
    "\nparts.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear,Linear\n"
    "repeat: none\npart\n  xy: 0, 0\n  size: 32, 16\n";

// Everything one character needs, loaded once per benchmark.
struct Character {
    // Members are destroyed in reverse order, so the state goes before the mixes, and the skeleton
    // and mixes before the data they were built from. Keep this order when adding a member.
    std::unique_ptr<spine::Atlas> atlas = spine::Atlas::createFromText(kAtlas, "", nullptr);
    std::unique_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::Skeleton> skeleton;
    std::unique_ptr<spine::AnimationStateData> mixes;
    std::unique_ptr<spine::AnimationState> state;
    spine::SkeletonGeometry geometry;
    std::string error;

    // If the JSON cannot be read, `data` stays null, `error` holds the reader's message and the
    // skeleton and state are never made, so frame() must not be called.
    Character() {
        spine::SkeletonJson reader(*atlas);
        data = reader.readSkeletonData(skeletonJson());
        error = reader.getError();
        if (!data) return;
        skeleton = std::make_unique<spine::Skeleton>(*data);
        mixes = std::make_unique<spine::AnimationStateData>(*data);
        // Half a second of mixing is 30 frames at the step used in frame(), so a switch every 120
        // frames spends about a quarter of them in a crossfade.
        mixes->setDefaultMix(0.5f);
        state = std::make_unique<spine::AnimationState>(*mixes);
        state->setAnimation(0, "idle", true);
    }

    // The order matters: the clock moves on, the animations pose the bones, world transforms
    // follow from that pose, and the vertices are built from those transforms.
    void frame() {
        state->update(1.0f / 60);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
        geometry.build(*skeleton, spine::Color{}, true);
        benchmark::DoNotOptimize(geometry.getVertices().data());
    }
};

void FrameOfSixtyBoneCharacter(benchmark::State& bench) {
    Character character;
    if (!character.data) {
        bench.SkipWithError(character.error.c_str());
        return;
    }
    int frame = 0;
    for (auto _ : bench) {
        // Switch now and then so crossfades are part of the measured work.
        if (++frame % 120 == 0) {
            // Frame 120 leaves a remainder and starts "walk", frame 240 leaves none and goes back
            // to "idle", so each switch really changes the animation.
            character.state->setAnimation(0, frame % 240 ? "walk" : "idle", true);
        }
        character.frame();
    }
    bench.counters["vertices"] = static_cast<double>(character.geometry.getVertices().size());
}
BENCHMARK(FrameOfSixtyBoneCharacter);

// Heap allocations of a steady frame (no animation change); should be zero.
void SteadyFrameAllocations(benchmark::State& bench) {
    Character character;
    // A count that is not running would read as zero allocations, so the benchmark reports an
    // error instead.
    if (!character.data || !AllocationCounter::isCounting()) {
        bench.SkipWithError(character.data ? "allocations not counted here"
                                           : character.error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) character.frame();  // warm the buffers
    size_t before = AllocationCounter::count();
    int64_t frames = 0;
    for (auto _ : bench) {
        character.frame();
        ++frames;
    }
    // Divided as doubles, so even a rare allocation shows: one in four frames gives 0.25.
    bench.counters["allocations/frame"] =
        static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(frames);
}
BENCHMARK(SteadyFrameAllocations);

}  // namespace

BENCHMARK_MAIN();
