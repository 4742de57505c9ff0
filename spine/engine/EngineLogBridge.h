#pragma once

namespace spine {

// Sends the runtime's log lines (features it reads and skips) to the engine log as
// warnings under the tag "spine". The engine-side entry points install it themselves.
class EngineLogBridge {
public:
    static void install();
};

}  // namespace spine
