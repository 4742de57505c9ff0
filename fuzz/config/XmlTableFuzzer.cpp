/*
 * Parses arbitrary bytes as an XML table, then asks each row for a float and a bool, whatever it
 * holds.
 */
#include <cstddef>
#include <cstdint>

#include "config/XmlTable.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    silenceLogOnce();
    XmlTable table;
    table.parseText(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, row] : table.queryAttributes()) {
        row->convertToFloat("Volume");
        row->convertToBool(key);
    }
    return 0;
}
