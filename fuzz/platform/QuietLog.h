#pragma once

#include "engine/base/Log.h"

// Bad input is the fuzzers' daily bread: drop the log lines it causes instead of printing them.
inline void silenceEngineLog() {
    engine::Log::setSink([](engine::LogLevel, std::string_view, std::string_view) {});
}
