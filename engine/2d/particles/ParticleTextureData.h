#pragma once

#include <string_view>

#include "engine/platform/Data.h"

namespace engine {

// The picture a particle file embeds: base64 text of a PNG, either as is or gzip/zlib
// compressed.
class ParticleTextureData {
public:
    // Inflated pictures larger than this are refused (a hostile file could ask for more).
    static constexpr size_t MAX_DECODED_SIZE = 16 * 1024 * 1024;

    // The encoded picture's bytes; empty (with a log line) when the text is not usable.
    static Data decode(std::string_view base64Text);

private:
    static Data decodeBase64(std::string_view text);
    static Data inflate(const Data& compressed);
};

}  // namespace engine
