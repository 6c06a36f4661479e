#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace platform {

// One-shot timers run by the loop's update phase on the main thread.
class Timers {
public:
    using Id = uint64_t;

    // Runs `fn` at the first update at or after nowMs + delayMs (negative delays count as 0).
    Id setTimeout(std::function<void()> fn, double delayMs, double nowMs);
    // False when the timer already ran or was cleared.
    bool clearTimeout(Id id);

    // Runs every timer due at nowMs, earliest first (ties in the order they were set).
    // A timer set by a running timer waits for the next call, even with delay 0.
    void fireDue(double nowMs);

    std::optional<double> nextDue() const;
    std::size_t pending() const { return byDue_.size(); }

private:
    using Key = std::pair<double, Id>;
    std::map<Key, std::function<void()>> byDue_;
    std::unordered_map<Id, double> dueOf_;
    Id nextId_ = 1;
};

}  // namespace platform
