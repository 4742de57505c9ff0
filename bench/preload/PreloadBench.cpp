// Pre-loading 20 documents that name 200 pictures: on the two workers (pictures decoded by the
// texture cache's background loader) against the same work on the main thread. Prints the
// ratio of wall time and the longest frame (one mainLoop call, drawing with a headless GL
// context when there is one), which must stay under a frame's length while the workers load.
// Time is the system's, as on a device, so the frame budget measures real work. A second
// benchmark gives what the GL upload of one such picture costs the main thread; textures
// upload when first drawn, in the new scene's first frames, not while loading.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Threading.h"
#include "engine/director/Director.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/renderer/gl/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogicGLView.h"
#include "toolkit/documents/QelLayerJsonPreload.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDocuments = 20;
constexpr int kPicturesPerDocument = 10;
constexpr int kPictureSide = 256;
constexpr double kFrameMillis = 1000.0 / 60.0;

// The longest frame in wall time, and the most CPU the main thread spent in one frame (on a
// busy machine the wall time also holds time given to other programs).
struct LongestFrame {
    double wall = 0.0;
    double cpu = 0.0;
};

// Wall milliseconds per full pre-load and the longest frame, without and with workers.
double g_millis[2] = {0, 0};
LongestFrame g_longest[2];
double g_uploadMillis = 0;
bool g_drawn = false;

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

double threadCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Loads every document until all complete.
LongestFrame preloadAll() {
    QelLayerJsonPreload* preload = QelLayerJsonPreload::getInstance();
    engine::Director* director = engine::Director::getInstance();
    int completed = 0;
    auto* listener = director->getEventDispatcher()->addCustomEventListener(
        QelLayerJsonPreload::kCompleteEvent, [&](engine::EventCustom*) { ++completed; });
    for (const std::string& document : fixture().documents) {
        preload->asyncPreload(document, nullptr, nullptr);
    }
    LongestFrame longest;
    while (completed < kDocuments) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = threadCpuMillis();
        director->mainLoop();
        const std::chrono::duration<double, std::milli> frame =
            std::chrono::steady_clock::now() - start;
        longest.wall = std::max(longest.wall, frame.count());
        longest.cpu = std::max(longest.cpu, threadCpuMillis() - startCpu);
    }
    director->getEventDispatcher()->removeEventListener(listener);
    engine::TextureCache::getInstance()->removeAllTextures();
    return longest;
}

// One director for the whole program: the pre-loader's per-frame check stays on its scheduler.
void prepareEnvironment() {
    static const bool ready = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view, std::string_view) {});
        engine::FileUtils::getInstance()->addSearchPath(fixture().folder.string() + "/", true);
        engine::Director* director = engine::Director::getInstance();
        engine::GLView* view = engine::HeadlessGLView::create(768, 1363);
        g_drawn = view != nullptr;
        if (!g_drawn) view = LogicGLView::create(768, 1363);
        director->setOpenGLView(view);
        director->runWithScene(engine::Scene::create());
        director->mainLoop();
        return true;
    }();
    (void)ready;
}

void BM_Preload(benchmark::State& state) {
    const bool workers = state.range(0) == 1;
    prepareEnvironment();
    engine::Threading::setWorkersAllowed(workers);
    LongestFrame longest;
    double total = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const LongestFrame run = preloadAll();
        longest.wall = std::max(longest.wall, run.wall);
        longest.cpu = std::max(longest.cpu, run.cpu);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        ++runs;
    }
    engine::Threading::setWorkersAllowed(true);
    state.counters["longest_frame_ms"] = longest.wall;
    state.counters["longest_frame_cpu_ms"] = longest.cpu;
    g_millis[workers ? 1 : 0] = total / std::max(runs, 1);
    g_longest[workers ? 1 : 0] = longest;
}
BENCHMARK(BM_Preload)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One picture of the pre-load's size made into a texture and uploaded, as its first draw does.
void BM_TextureUpload(benchmark::State& state) {
    prepareEnvironment();
    if (!g_drawn) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Director::getInstance()->getOpenGLView()->makeCurrent();
    auto image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    image->initWithImageFile("p0_0.png");
    double total = 0.0;
    int uploads = 0;
    for (auto _ : state) {
        auto texture = engine::RefPtr<engine::Texture2D>::adopt(new engine::Texture2D());
        texture->initWithData(image->getData(), image->getDataLen(), image->getWidth(),
                              image->getHeight(), true);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(texture->getName());
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        ++uploads;
    }
    g_uploadMillis = total / std::max(uploads, 1);
}
BENCHMARK(BM_TextureUpload)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    // Mesa's software rasterizer draws on threads of its own, which the decoders would starve
    // and the main thread then wait for; a device's GPU competes with no worker. Drawing on the
    // calling thread charges each frame's draw to the main thread instead.
    setenv("LP_NUM_THREADS", "0", 0);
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
            "(a frame lasts %.1f ms; frames %s)\n",
            g_longest[0].wall, g_longest[1].wall, kFrameMillis,
            g_drawn ? "drawn with GL" : "not drawn");
        std::printf(
            "most main-thread CPU in one frame: main thread %.1f ms, with workers %.1f ms\n",
            g_longest[0].cpu, g_longest[1].cpu);
    }
    if (g_uploadMillis > 0) {
        std::printf("GL upload of one %dx%d picture: %.3f ms (%d pictures: %.1f ms)\n",
                    kPictureSide, kPictureSide, g_uploadMillis, kDocuments * kPicturesPerDocument,
                    g_uploadMillis * kDocuments * kPicturesPerDocument);
    }
    return 0;
}
