/*
 * Picks the process's time source through one atomic pointer, falling back to a static system
 * clock.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
SystemClock g_systemClock;
std::atomic<Clock*> g_installed{nullptr};
}  // namespace

Clock& Clock::current() {
    Clock* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : g_systemClock;
}

void Clock::install(Clock* clock) {
    // Release here pairs with the acquire in `current`, so a thread that sees the pointer also
    // sees the clock's finished construction.
    g_installed.store(clock, std::memory_order_release);
}

int64_t SystemClock::nowNanos() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::advanceSeconds(double seconds) {
    _now += static_cast<int64_t>(std::llround(seconds * 1e9));
}

}  // namespace engine
