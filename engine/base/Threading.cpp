/*
 * Combines a build-time constant with a runtime switch; workers are available when both are true.
 */
#include "engine/base/Threading.h"

#include <atomic>

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Emscripten built without pthreads: `setWorkersAllowed(true)` cannot override this.
constexpr bool kBuiltWithThreads = false;
#else
constexpr bool kBuiltWithThreads = true;
#endif

std::atomic<bool> g_allowed{true};

}  // namespace

bool Threading::workersAvailable() {
    return kBuiltWithThreads && g_allowed.load();
}

void Threading::setWorkersAllowed(bool allowed) {
    g_allowed = allowed;
}

}  // namespace engine
