#pragma once

#include <cstdint>

namespace engine {

// The one time source of the process: frame deltas, the scheduler, actions and the
// toolkit's millisecond clock all read it. Tests install a ManualClock and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic time in nanoseconds since an arbitrary start.
    virtual int64_t nowNanos() const = 0;

    int64_t nowMillis() const { return nowNanos() / 1'000'000; }
    double nowSeconds() const { return static_cast<double>(nowNanos()) / 1e9; }

    // The clock in force; the system clock unless one was installed.
    static Clock& current();
    // Installs `clock` (not owned); nullptr goes back to the system clock.
    static void install(Clock* clock);
};

class SystemClock : public Clock {
public:
    int64_t nowNanos() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t startNanos = 0) : _now(startNanos) {}
    int64_t nowNanos() const override { return _now; }
    void advanceNanos(int64_t nanos) { _now += nanos; }
    void advanceMillis(int64_t millis) { _now += millis * 1'000'000; }
    // Rounded to the nanosecond.
    void advanceSeconds(double seconds);

private:
    int64_t _now;
};

}  // namespace engine
