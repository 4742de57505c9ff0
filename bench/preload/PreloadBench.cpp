// Pre-loading 20 documents that name 200 pictures: on the two workers (pictures decoded by the
// texture cache's background loader) against the same work on the main thread. Prints the
// ratio of wall time and the longest main-thread stretch of one frame, which must stay under a
// frame's length while the workers load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Threading.h"
#include "engine/director/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogicGLView.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDocuments = 20;
constexpr int kPicturesPerDocument = 10;
constexpr int kPictureSide = 256;
constexpr int64_t kFrameNanos = 16'666'667;

// Wall milliseconds per full pre-load and the longest frame, without and with workers.
double g_millis[2] = {0, 0};
double g_longest[2] = {0, 0};

struct Fixture {
    fs::path folder;
    std::vector<std::string> documents;
};

Fixture& fixture() {
    static Fixture made = [] {
        Fixture f;
        f.folder = fs::temp_directory_path() / "vantelle-preload-bench";
        fs::create_directories(f.folder);
        std::vector<uint8_t> pixels(kPictureSide * kPictureSide * 4);
        for (int d = 0; d < kDocuments; ++d) {
            std::string children;
            for (int p = 0; p < kPicturesPerDocument; ++p) {
                const std::string name = "p" + std::to_string(d) + "_" + std::to_string(p) + ".png";
                for (size_t i = 0; i < pixels.size(); ++i) {
                    pixels[i] = static_cast<uint8_t>((i * 7 + d * 31 + p * 13) & 0xff);
                }
                auto image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
                image->initWithRawData(pixels.data(), kPictureSide, kPictureSide, false);
                image->saveToFile((f.folder / name).string(), false);
                if (!children.empty()) children += ",";
                children += R"({"ctype":"SpriteObjectData","FileData":{"Path":")" + name + R"("}})";
            }
            const std::string document = "doc" + std::to_string(d) + ".json";
            std::FILE* out = std::fopen((f.folder / document).c_str(), "wb");
            const std::string text =
                R"({"Content":{"Content":{"ObjectData":{"ctype":"GameLayerObjectData","Children":[)" +
                children + "]}}}}";
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
            f.documents.push_back(document);
        }
        return f;
    }();
    return made;
}

// Loads every document until all complete; answers the longest frame in milliseconds.
double preloadAll(engine::ManualClock& clock) {
    QelLayerJsonPreload* preload = QelLayerJsonPreload::getInstance();
    engine::Director* director = engine::Director::getInstance();
    int completed = 0;
    auto* listener = director->getEventDispatcher()->addCustomEventListener(
        QelLayerJsonPreload::kCompleteEvent, [&](engine::EventCustom*) { ++completed; });
    for (const std::string& document : fixture().documents) {
        preload->asyncPreload(document, nullptr, nullptr);
    }
    double longest = 0.0;
    while (completed < kDocuments) {
        const auto start = std::chrono::steady_clock::now();
        clock.advanceNanos(kFrameNanos);
        director->mainLoop();
        const std::chrono::duration<double, std::milli> frame =
            std::chrono::steady_clock::now() - start;
        longest = std::max(longest, frame.count());
    }
    director->getEventDispatcher()->removeEventListener(listener);
    engine::TextureCache::getInstance()->removeAllTextures();
    return longest;
}

// One director for the whole program: the pre-loader's per-frame check stays on its scheduler.
engine::ManualClock& environment() {
    static engine::ManualClock clock;
    static const bool ready = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view, std::string_view) {});
        engine::Clock::install(&clock);
        engine::FileUtils::getInstance()->addSearchPath(fixture().folder.string() + "/", true);
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(LogicGLView::create(768, 1363));
        director->runWithScene(engine::Scene::create());
        director->mainLoop();
        return true;
    }();
    (void)ready;
    return clock;
}

void BM_Preload(benchmark::State& state) {
    const bool workers = state.range(0) == 1;
    engine::ManualClock& clock = environment();
    engine::Threading::setWorkersAllowed(workers);
    double longest = 0.0;
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        longest = std::max(longest, preloadAll(clock));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        ++runs;
    }
    engine::Threading::setWorkersAllowed(true);
    state.counters["longest_frame_ms"] = longest;
    g_millis[workers ? 1 : 0] = total / std::max(runs, 1);
    g_longest[workers ? 1 : 0] = longest;
}
BENCHMARK(BM_Preload)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_millis[0] > 0 && g_millis[1] > 0) {
        std::printf(
            "\n%d documents, %d pictures: main thread %.1f ms, two workers %.1f ms, x%.2f\n",
            kDocuments, kDocuments * kPicturesPerDocument, g_millis[0], g_millis[1],
            g_millis[0] / g_millis[1]);
        std::printf(
            "longest frame while loading: main thread %.1f ms, with workers %.1f ms "
            "(a frame lasts %.1f ms)\n",
            g_longest[0], g_longest[1], kFrameNanos / 1e6);
    }
    return 0;
}
