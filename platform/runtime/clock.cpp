/*
 * Keeps one installed clock in a lazily built static slot, starting as a SystemClock that counts
 * steady milliseconds from the first time origin() is read. setClock swaps a replacement into that
 * slot and hands back the old clock, which ScopedClock holds and puts back when destroyed.
 * timeGetTime and waitPast both read whichever clock is installed at the moment of the call.
 * waitPast alternates readings and sleeps, so a FakeClock, which advances when slept on, ends the
 * wait without any real time passing.
 */
#include "platform/runtime/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace rt {
namespace {

std::unique_ptr<Clock>& slot() {
    static std::unique_ptr<Clock> installed = std::make_unique<SystemClock>();
    return installed;
}

std::chrono::steady_clock::time_point origin() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

}  // namespace

std::uint32_t SystemClock::milliseconds() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin());
    // The cast keeps the low 32 bits, so the reading wraps after about 49.7 days; elapsedMs still
    // gives correct differences across that wrap.
    return static_cast<std::uint32_t>(ms.count());
}

void SystemClock::sleep(std::uint32_t ms) {
    // From the start of the millisecond being read now, so the wait ends
    // when the reading changes, not up to a millisecond after.
    const auto reading =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin());
    std::this_thread::sleep_until(origin() + reading + std::chrono::milliseconds(ms));
}

std::uint32_t FakeClock::milliseconds() {
    const std::uint32_t reading = now_;
    now_ += step_;
    return reading;
}

Clock& installedClock() { return *slot(); }

std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> replacement) {
    // A null replacement reinstalls a fresh SystemClock, so the slot is never empty and
    // installedClock can always dereference it.
    if (!replacement) replacement = std::make_unique<SystemClock>();
    slot().swap(replacement);
    return replacement;
}

// previous_ is declared before installed_, so the swap runs first and installed_ then points at
// the replacement just installed.
ScopedClock::ScopedClock(std::unique_ptr<Clock> replacement)
    : previous_(setClock(std::move(replacement))), installed_(&installedClock()) {}

ScopedClock::~ScopedClock() { setClock(std::move(previous_)); }

std::uint32_t timeGetTime() { return installedClock().milliseconds(); }

void waitPast(std::uint32_t start, std::int64_t ms) {
    Clock& clock = installedClock();
    for (;;) {
        const std::int64_t elapsed = elapsedMs(start, clock.milliseconds());
        // Example: start 100, ms 50, reading 140 gives elapsed 40 and a sleep of 11; the next
        // reading of 151 gives elapsed 51, which is past 50, so the wait returns. The +1 is there
        // because only a reading strictly past ms ends the wait.
        if (ms < 0 || elapsed > ms) return;
        clock.sleep(static_cast<std::uint32_t>(ms - elapsed + 1));
    }
}

double secondsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The milliseconds within the current second come from the same time point as t, so the
    // fraction matches the seconds field.
    const auto fraction = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction / 1000.0;
}

}  // namespace rt
