#pragma once

#include <string_view>

#include "engine/base/Log.h"

// Hostile input makes the parsers log on every run; the fuzzer only needs the verdict.
inline void silenceLogOnce() {
    static const bool silenced = [] {
        engine::Log::setSink([](engine::LogLevel, std::string_view, std::string_view) {});
        return true;
    }();
    (void)silenced;
}
