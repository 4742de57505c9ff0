// Feeds arbitrary bytes to the bitmap-font reader and walks whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/2d/text/BMFontConfiguration.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    silenceLogOnce();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto config = engine::BMFontConfiguration::parse(text);
    if (!config) return 0;
    // Reads every field so the sanitizers see each one.
    long sum = config->getLineHeight() + config->getBase();
    for (const auto& [code, glyph] : config->getGlyphs()) {
        sum += glyph.width + glyph.height + config->getKerning(code, code);
    }
    for (const auto& [id, file] : config->getPages()) sum += static_cast<long>(file.size()) + id;
    static volatile long sink;
    sink = sum;
    return 0;
}
