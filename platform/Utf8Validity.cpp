/*
 * Walks the bytes one sequence at a time: the lead byte decides the length and the range of the
 * second byte, and further bytes need only be continuations. Empty input is valid.
 */
#include "platform/Utf8Validity.h"

namespace {

bool isContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts, with the allowed range of the second byte.
struct Lead {
    std::size_t length;
    std::uint8_t secondMin;
    std::uint8_t secondMax;
};

bool leadOf(std::uint8_t byte, Lead& lead) {
    // 0xC0 and 0xC1 could only start overlong forms and are left out. 0xED must be tested before
    // the range 0xE1..0xEF that contains it, or surrogates such as ED A0 80 would pass.
    if (byte >= 0xC2 && byte <= 0xDF)
        lead = {2, 0x80, 0xBF};
    else if (byte == 0xE0)
        lead = {3, 0xA0, 0xBF};
    else if (byte == 0xED)
        lead = {3, 0x80, 0x9F};
    else if (byte >= 0xE1 && byte <= 0xEF)
        lead = {3, 0x80, 0xBF};
    else if (byte == 0xF0)
        lead = {4, 0x90, 0xBF};
    else if (byte >= 0xF1 && byte <= 0xF3)
        lead = {4, 0x80, 0xBF};
    else if (byte == 0xF4)
        lead = {4, 0x80, 0x8F};
    else
        return false;
    return true;
}

}  // namespace

bool isValidUtf8(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        Lead lead{};
        // The remaining length is checked before any later byte is read, so a sequence cut off at
        // the end is rejected without reading past the block.
        if (!leadOf(data[i], lead) || size - i < lead.length) return false;
        if (data[i + 1] < lead.secondMin || data[i + 1] > lead.secondMax) return false;
        for (std::size_t k = 2; k < lead.length; ++k) {
            if (!isContinuation(data[i + k])) return false;
        }
        i += lead.length;
    }
    return true;
}
