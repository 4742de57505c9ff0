// Feeds arbitrary text to the decoder of pictures embedded in particle files (base64,
// optionally gzip or zlib compressed).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/2d/particles/ParticleTextureData.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    silenceLogOnce();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Data decoded = engine::ParticleTextureData::decode(text);
    if (decoded.size() > engine::ParticleTextureData::MAX_DECODED_SIZE) __builtin_trap();
    return 0;
}
