// Atlas text of any shape must give an atlas or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "spine/Atlas.h"
#include "spine/RuntimeLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        spine::RuntimeLog::setSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    auto atlas = spine::Atlas::createFromText(text, "fuzz/", nullptr, &error);
    if (!atlas) return 0;
    float u = 0, v = 0;
    for (const auto& region : atlas->getRegions()) region->mapToPage(0.5f, 0.5f, u, v);
    return 0;
}
