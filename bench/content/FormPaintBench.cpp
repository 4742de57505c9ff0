// Painting the shared pictures: every scene's content is drawn with these tools, so their
// cost decides how long a clean content build takes.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/contentkit/Palette.h"
#include "tools/contentkit/PictureBook.h"
#include "tools/contentkit/TextPainter.h"

namespace {

const std::string kAssets = std::string(VANTELLE_SOURCE_DIR) + "/assets";

void paintBook(benchmark::State& state, const std::string& recipe) {
    const content::Palette palette = content::Palette::load(kAssets + "/style/palette.txt");
    const content::TextPainter text("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
    const content::PictureBook book = content::PictureBook::load(kAssets + "/shared/" + recipe);
    const double scale = static_cast<double>(state.range(0));
    for (auto _ : state) {
        for (const auto& picture : book.pictures()) {
            benchmark::DoNotOptimize(content::PictureBook::paint(picture, palette, text, scale));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(book.pictures().size()));
}

// The splash: a full-screen picture with the portrait and the united cloud.
void BM_PaintSplash(benchmark::State& state) {
    paintBook(state, "splash.recipe");
}

// All frame buttons with their pressed variants.
void BM_PaintButtons(benchmark::State& state) {
    paintBook(state, "buttons.recipe");
}

}  // namespace

BENCHMARK(BM_PaintSplash)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintButtons)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
