/*
 * Converts text one code point at a time: toJava decodes UTF-8 and builds the UTF-16 units of a
 * new Java string, and fromJava walks a Java string's units and writes UTF-8 through appendUtf8.
 * Code points from 0x10000 up become surrogate pairs one way and are joined again the other way.
 * No state is kept between calls.
 */
#include "hosts/android/JniText.h"

#include <string>
#include <string_view>

#include "engine/2d/text/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The first byte carries the length mark and the top bits, each later byte six more bits: 0xE9
// becomes C3 A9. Surrogates are not refused here, so the caller has to sort them out first.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

jstring JniText::toJava(JNIEnv* env, const std::string& text) {
    std::u16string units;
    for (char32_t c : engine::Utf8::decode(text)) {
        if (c >= 0x10000) {
            // Twenty bits remain after the subtraction, ten for each unit: 0x1F600 leaves 0xF600,
            // which gives 0xD83D and 0xDE00.
            c -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (c >> 10));
            units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

std::string JniText::fromJava(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return "";
    const std::u16string_view units(reinterpret_cast<const char16_t*>(chars),
                                    static_cast<std::size_t>(length));
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // becomes a replacement character.
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half is already used; without this step it would also be written as U+FFFD.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    env->ReleaseStringChars(text, chars);
    return out;
}
