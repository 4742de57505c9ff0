#pragma once

namespace engine {

// Whether background work may go to worker threads. Browsers give a page no threads without
// cross-origin isolation, so there every loader does its work on the main thread instead.
class Threading {
public:
    static bool workersAvailable();
    // Tests (and hosts that know better) turn workers off; they stay off on builds without them.
    static void setWorkersAllowed(bool allowed);
};

}  // namespace engine
