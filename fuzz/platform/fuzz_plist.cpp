// Parses arbitrary bytes as a property list; what parses must also write and parse again.
#include <cstddef>
#include <cstdint>

#include "engine/platform/PlistParser.h"
#include "engine/platform/PlistWriter.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceLogOnce();
    const std::optional<engine::Value> value =
        engine::PlistParser::parse(reinterpret_cast<const char*>(data), size);
    if (!value) return 0;
    const std::string xml = engine::PlistWriter::toXml(*value);
    std::string error;
    if (!engine::PlistParser::parse(xml.data(), xml.size(), error)) __builtin_trap();
    return 0;
}
