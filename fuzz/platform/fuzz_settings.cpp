// Loads arbitrary bytes as the stored-settings file and reads every key the way the game does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/UserDefault.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceLogOnce();
    // Never flushed: the file path only names the source in log lines.
    static engine::UserDefault* settings =
        (engine::UserDefault::setFilePath("/nonexistent/fuzz/UserDefault.xml"),
         engine::UserDefault::getInstance());
    const char* bytes = reinterpret_cast<const char*>(data);
    std::string error;
    const std::optional<engine::ValueMap> values = engine::UserDefault::parse(bytes, size, error);
    if (settings->loadFromData(bytes, size, "fuzz input") != values.has_value()) __builtin_trap();
    if (!values) return 0;
    for (const auto& entry : *values) {
        const std::string& key = entry.first;
        (void)settings->getBoolForKey(key);
        (void)settings->getIntegerForKey(key);
        (void)settings->getFloatForKey(key);
        (void)settings->getDoubleForKey(key);
        (void)settings->getStringForKey(key);
    }
    return 0;
}
