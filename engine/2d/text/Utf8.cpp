/*
 * Decodes UTF-8 in one forward pass that never fails: malformed input yields replacement
 * characters and decoding resumes after the bytes consumed.
 */
#include "engine/2d/text/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and leads above F4 would exceed 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

char32_t leadBits(unsigned char lead, int length) {
    static constexpr unsigned char kMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    return lead & kMasks[length];
}

bool isValidScalar(char32_t code, int length) {
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[length]) return false;  // overlong
    if (code >= 0xD800 && code <= 0xDFFF) return false;
    return code <= 0x10FFFF;
}

}  // namespace

std::u32string Utf8::decode(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = sequenceLength(lead);
        // A sequence cut off by the end of the text is replaced byte by byte, so a final E2 82
        // gives two replacements.
        if (length == 0 || i + length > text.size()) {
            result.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        char32_t code = leadBits(lead, length);
        int taken = 1;
        while (taken < length && isContinuation(static_cast<unsigned char>(text[i + taken]))) {
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        if (taken < length || !isValidScalar(code, length)) {
            result.push_back(REPLACEMENT);
            // Skips only the bytes accepted so far, so the byte that broke the sequence is read
            // again as a lead.
            i += taken;
            continue;
        }
        result.push_back(code);
        i += length;
    }
    return result;
}

}  // namespace engine
