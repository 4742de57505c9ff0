// Feeds arbitrary bytes to the bitmap-font reader and walks whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/2d/BMFontConfiguration.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto config = engine::BMFontConfiguration::parse(text);
    if (!config) return 0;
    // Reads every field so the sanitizers see each one.
    volatile long sum = config->getLineHeight() + config->getBase();
    for (const auto& [code, glyph] : config->getGlyphs()) {
        sum += glyph.width + glyph.height + config->getKerning(code, code);
    }
    for (const auto& [id, file] : config->getPages()) sum += static_cast<long>(file.size()) + id;
    return 0;
}
