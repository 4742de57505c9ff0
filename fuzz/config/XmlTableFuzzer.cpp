#include <cstddef>
#include <cstdint>

#include "config/XmlTable.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    XmlTable table;
    table.parseText(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, row] : table.queryAttributes()) {
        row->convertToFloat("Volume");
        row->convertToBool(key);
    }
    return 0;
}
