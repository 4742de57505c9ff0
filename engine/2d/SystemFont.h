#pragma once

#include <string>

namespace engine {

// Finds installed font files by family name through fontconfig.
class SystemFont {
public:
    static constexpr const char* DEFAULT_FAMILY = "sans-serif";

    // The file fontconfig picks for `family`. A family that is not installed gives the
    // default sans font and a log line; empty only when the system has no fonts at all.
    static std::string findFontFile(const std::string& family);

private:
    static std::string match(const std::string& family, std::string* matchedFamily);
};

}  // namespace engine
