#pragma once

#include <cstddef>
#include <cstdint>

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF): the quick sign that an unscrambled text came out whole.
bool isValidUtf8(const std::uint8_t* data, std::size_t size);
