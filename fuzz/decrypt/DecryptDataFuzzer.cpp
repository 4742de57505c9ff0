// Unscrambles arbitrary blocks: any size, with or without the trailer.
#include <cstddef>
#include <cstdint>

#include "config/GameSettings.h"
#include "engine/platform/Data.h"
#include "platform/SornDecryptFileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static SornDecryptFileUtils* const decrypt = [] {
        SornDecryptFileUtils* instance = SornDecryptFileUtils::getInstance();
        instance->setDecryptEnabled(true, GameSettings::kResourceKey);
        return instance;
    }();
    engine::Data data(bytes, bytes + size);
    decrypt->decryptData(data);
    // The result may keep its length or lose exactly three bytes; other sizes trap. Adding 3 on
    // the left, instead of subtracting it from size, keeps inputs shorter than three bytes from
    // wrapping around.
    if (data.size() != size && data.size() + 3 != size) __builtin_trap();
    return 0;
}
