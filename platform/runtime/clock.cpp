#include "platform/runtime/clock.h"

#include <chrono>
#include <ctime>

namespace rt {
namespace {

std::unique_ptr<Clock>& slot() {
    static std::unique_ptr<Clock> installed = std::make_unique<SystemClock>();
    return installed;
}

}  // namespace

std::uint32_t SystemClock::milliseconds() {
    static const auto start = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return static_cast<std::uint32_t>(ms.count());
}

std::uint32_t FakeClock::milliseconds() {
    const std::uint32_t reading = now_;
    now_ += step_;
    return reading;
}

Clock& installedClock() { return *slot(); }

std::unique_ptr<Clock> setClock(std::unique_ptr<Clock> replacement) {
    if (!replacement) replacement = std::make_unique<SystemClock>();
    slot().swap(replacement);
    return replacement;
}

ScopedClock::ScopedClock(std::unique_ptr<Clock> replacement)
    : previous_(setClock(std::move(replacement))), installed_(&installedClock()) {}

ScopedClock::~ScopedClock() { setClock(std::move(previous_)); }

std::uint32_t timeGetTime() { return installedClock().milliseconds(); }

double secondsSinceMidnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto fraction = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction / 1000.0;
}

}  // namespace rt
