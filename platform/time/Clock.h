#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // "YYYY-MM-DD HH:MM:SS"
    std::string toString() const;
};

// Every clock the system reads. Tests and the headless harness install a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic milliseconds since the clock started (getTimer).
    virtual double monotonicMs() = 0;
    // Wall clock in milliseconds since the Unix epoch (Date.now).
    virtual double epochMs() = 0;
    virtual LocalDateTime localTime() = 0;
    // Waits; a manual clock advances instead.
    virtual void sleepMs(double ms) = 0;
};

class SystemClock : public Clock {
public:
    SystemClock();
    double monotonicMs() override;
    double epochMs() override;
    LocalDateTime localTime() override;
    void sleepMs(double ms) override;

private:
    double start_;
};

// A clock that only moves when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(double epochMs = 1.7e12) : epoch_(epochMs) {}
    double monotonicMs() override { return now_; }
    double epochMs() override { return epoch_ + now_; }
    LocalDateTime localTime() override;
    void sleepMs(double ms) override { advance(ms); }
    void advance(double ms) { now_ += ms; }
    void set(double ms) { now_ = ms; }

private:
    double epoch_;
    double now_ = 0;
};

// The process-wide clock (a SystemClock until replaced).
Clock& clock();
void setClock(std::shared_ptr<Clock> c);
// getTimer(): whole milliseconds of the monotonic clock.
int getTimer();

}  // namespace platform
