/*
 * Decodes UTF-8 strictly into code points and gathers them in a set, which sorts them and drops
 * repeats. The standard characters pass through the same decoder.
 */
#include "tools/write-bmfont/CharacterSet.h"

#include <set>
#include <stdexcept>

namespace content {

namespace {

// Lead bytes give the length of a sequence and its first payload bits.
struct LeadByte {
    int length;
    char32_t bits;
};

// Continuation bytes, 0x80 to 0xBF, match none of the masks, so a text that starts inside a
// sequence throws.
LeadByte readLead(unsigned char byte) {
    if (byte < 0x80) return {1, byte};
    if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu};
    if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu};
    if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u};
    throw std::runtime_error("characters are not UTF-8");
}

// Overlong forms, surrogates and values past the Unicode range are refused.
bool isValidScalar(char32_t code, int length) {
    // Indexed by sequence length, so entry 0 is unused. The bytes C0 80 would decode to 0, below
    // the 0x80 that two bytes need.
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

}  // namespace

std::vector<char32_t> CharacterSet::standard() {
    std::string text;
    for (char c = ' '; c <= '~'; ++c) {
        text += c;
    }
    return fromUtf8(text + "éèàçñöü");
}

std::vector<char32_t> CharacterSet::fromUtf8(const std::string& text) {
    std::set<char32_t> codes;
    size_t i = 0;
    while (i < text.size()) {
        const LeadByte lead = readLead(static_cast<unsigned char>(text[i]));
        // Must come before the loop, which would otherwise read past the end of the text.
        if (i + lead.length > text.size()) {
            throw std::runtime_error("characters end inside a UTF-8 sequence");
        }
        char32_t code = lead.bits;
        for (int k = 1; k < lead.length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if ((byte & 0xC0) != 0x80) {
                throw std::runtime_error("characters are not UTF-8");
            }
            // Each continuation byte adds six bits: é is C3 A9, so 3 shifted by six, with 0x29
            // added, gives 0xE9.
            code = (code << 6) | (byte & 0x3Fu);
        }
        if (!isValidScalar(code, lead.length)) {
            throw std::runtime_error("characters are not UTF-8");
        }
        codes.insert(code);
        i += lead.length;
    }
    return {codes.begin(), codes.end()};
}

}  // namespace content
