#pragma once

#include <map>
#include <string>

namespace engine {

// Finds installed font files by family name through fontconfig.
class SystemFont {
public:
    static constexpr const char* DEFAULT_FAMILY = "sans-serif";

    // The family used for an empty name and in place of families that are not installed
    // (a game sets its house font here once at start-up).
    static void setDefaultFamily(const std::string& family);
    static const std::string& getDefaultFamily();

    // The file fontconfig picks for `family`. A family that is not installed gives the
    // default family's font and a log line; empty only when the system has no fonts at all.
    static std::string findFontFile(const std::string& family);

    // An installed font file that has a glyph for `code`; empty when none has. For
    // characters a label's own font lacks (symbols, other scripts).
    static std::string findFontFileFor(char32_t code);

private:
    static std::string& defaultFamily();
    static std::map<std::string, std::string>& familyCache();
    static std::string match(const std::string& family, std::string* matchedFamily);
};

}  // namespace engine
