#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points. Broken sequences become U+FFFD so text from any source can be laid
// out without surprises.
class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    static std::u32string decode(std::string_view text);
};

}  // namespace engine
