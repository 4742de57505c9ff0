/*
 * Forwards runtime log messages to the engine log; installing again does nothing, even from
 * several threads at once.
 */
#include "spine/engine/EngineLogBridge.h"

#include <mutex>

#include "engine/base/Log.h"
#include "spine/RuntimeLog.h"

namespace spine {

void EngineLogBridge::install() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        RuntimeLog::setSink([](std::string_view message) {
            engine::Log::write(engine::LogLevel::Warning, "spine", message);
        });
    });
}

}  // namespace spine
