#pragma once

#include <cstdint>

namespace engine {

// A stamp never handed out before in this process (never 0). Pictures and program values
// take a new one at every change, so two drawings showing the same stamp show the same
// content, even when one object was freed and another made at its address.
uint64_t newContentStamp();

}  // namespace engine
