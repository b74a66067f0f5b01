// The 32-bit millisecond clock of every wait and of the hint timer, and the
// time of day that seeds the random numbers; replaceable by tests.
#pragma once

#include <cstdint>
#include <memory>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds, wrapping at 2^32; only differences are meaningful.
    virtual std::uint32_t milliseconds() = 0;
};

// Monotonic milliseconds since the program started.
class SystemClock final : public Clock {
public:
    std::uint32_t milliseconds() override;
};

// A clock for tests: starts at `start` and moves on by `step` ms at every
// reading (step 0 keeps it still until advance()).
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::uint32_t start = 0, std::uint32_t step = 0) : now_(start), step_(step) {}
    std::uint32_t milliseconds() override;
    void advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_;
    std::uint32_t step_;
};

// The installed clock (a SystemClock until replaced).
Clock& installedClock();
// Installs another clock; returns the one it replaces.
std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> replacement);

// Installs a clock for the lifetime of the object (tests). `get()` reaches
// the installed clock, e.g. to advance a FakeClock.
class ScopedClock {
public:
    explicit ScopedClock(std::unique_ptr<Clock> replacement);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
    Clock& get() { return *installed_; }

private:
    std::unique_ptr<Clock> previous_;
    Clock* installed_;
};

// timeGetTime: the installed clock's reading.
std::uint32_t timeGetTime();
// Unsigned difference later - earlier, correct across a wrap of the clock.
inline std::uint32_t elapsedMs(std::uint32_t earlier, std::uint32_t later) { return later - earlier; }

// Seconds since local midnight, with fractions (the seed of Randomize).
double secondsSinceMidnight();

}  // namespace rt
