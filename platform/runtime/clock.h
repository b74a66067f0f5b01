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
    // Lets the clock move on by `ms` from its reading now without using the
    // processor. A clock that cannot be waited on (one that moves on as it
    // is read) just returns, and its caller reads it again.
    virtual void sleep(std::uint32_t ms) { (void)ms; }
};

// Monotonic milliseconds since the program started.
class SystemClock final : public Clock {
public:
    std::uint32_t milliseconds() override;
    // Sleeps until the reading has moved on by `ms`: to the millisecond a
    // reading in a loop would have seen.
    void sleep(std::uint32_t ms) override;
};

// A clock for tests: starts at `start` and moves on by `step` ms at every
// reading (step 0 keeps it still until advance()). Sleeping advances it at
// once: a test never really waits.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::uint32_t start = 0, std::uint32_t step = 0) : now_(start), step_(step) {}
    std::uint32_t milliseconds() override;
    void sleep(std::uint32_t ms) override { advance(ms); }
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

// Returns at the first reading of the installed clock more than `ms` after
// `start` (at once, after one reading, when `ms` is negative), sleeping
// between readings: a wait that runs nothing else and costs no processor.
void waitPast(std::uint32_t start, std::int64_t ms);

// Seconds since local midnight, with fractions (the seed of Randomize).
double secondsSinceMidnight();

}  // namespace rt
