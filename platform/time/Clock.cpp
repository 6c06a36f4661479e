/*
 * Supplies the program's time through one replaceable clock. clock() and getTimer() read whatever
 * current() holds: a SystemClock at first, or the clock given to setClock(). The system clock
 * measures intervals on the steady clock, which changes to the wall time do not disturb, and takes
 * dates from the system clock.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace platform {

namespace {
std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}

double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime fromEpochMs(double ms, bool local) {
    std::time_t t = static_cast<std::time_t>(ms / 1000.0);
    std::tm tm{};
    if (local)
        localtime_r(&t, &tm);
    else
        gmtime_r(&t, &tm);
    // std::tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

std::string LocalDateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

SystemClock::SystemClock() : start_(steadyMs()) {}

double SystemClock::monotonicMs() { return steadyMs() - start_; }

double SystemClock::epochMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::localTime() { return fromEpochMs(epochMs(), true); }

void SystemClock::sleepMs(double ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// A manual clock reports UTC so runs are identical on every machine.
LocalDateTime ManualClock::localTime() { return fromEpochMs(epochMs(), false); }

Clock& clock() { return *current(); }

// Null installs a new SystemClock, whose monotonic time restarts at 0. A reference taken earlier
// from clock() dangles unless something else owns that clock.
void setClock(std::shared_ptr<Clock> c) { current() = c ? std::move(c) : std::make_shared<SystemClock>(); }

// Goes through long long because converting an out-of-range double straight to int is undefined;
// int runs out after about 24.8 days.
int getTimer() { return static_cast<int>(static_cast<long long>(clock().monotonicMs())); }

}  // namespace platform
