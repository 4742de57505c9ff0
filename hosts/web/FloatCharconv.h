#pragma once
// Floating-point std::from_chars/std::to_chars for standard libraries that lack them (the
// libc++ of older Emscripten releases). Force-included by the web build only when its
// standard library fails the check in cmake/WebDependencies.cmake.

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace web_charconv {

// The longest prefix of [first, last) that from_chars reads as a number, or "" when none.
inline string numberPrefix(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* digits = p;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (p != last && isDigit(*p)) ++p;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p;
    }
    if (p == digits || (p == digits + 1 && *digits == '.')) {
        // inf, infinity, nan: the words strtod knows too.
        for (const char* word : {"infinity", "inf", "nan"}) {
            const size_t length = strlen(word);
            if (static_cast<size_t>(last - digits) >= length &&
                strncasecmp(digits, word, length) == 0) {
                return string(first, digits + length);
            }
        }
        return {};
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* exponent = p + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && isDigit(*exponent)) {
            p = exponent;
            while (p != last && isDigit(*p)) ++p;
        }
    }
    return string(first, p);
}

template <typename T>
from_chars_result parse(const char* first, const char* last, T& value) {
    const string text = numberPrefix(first, last);
    if (text.empty()) return {first, errc::invalid_argument};
    errno = 0;
    const long double parsed = strtold(text.c_str(), nullptr);
    const bool outOfRange = errno == ERANGE;
    if (outOfRange) return {first + text.size(), errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {first + text.size(), errc()};
}

// The shortest text that reads back as the same number.
template <typename T>
to_chars_result write(char* first, char* last, T value, int maxDigits) {
    char buffer[64];
    int length = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        length = snprintf(buffer, sizeof buffer, "%.*Lg", digits, static_cast<long double>(value));
        if (static_cast<T>(strtold(buffer, nullptr)) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc()};
}

}  // namespace web_charconv

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_charconv::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_charconv::parse(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_charconv::write(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_charconv::write(first, last, value, 17);
}

}  // namespace std
