/*
 * Keeps each timer in two maps that must change together: byDue_, ordered by due time and then id,
 * holds the functions, and dueOf_ finds the due time from an id so that clearTimeout can rebuild
 * the key.
 */
#include "platform/app/Timers.h"

#include <algorithm>
#include <vector>

namespace platform {

Timers::Id Timers::setTimeout(std::function<void()> fn, double delayMs, double nowMs) {
    Id id = nextId_++;
    double due = nowMs + std::max(0.0, delayMs);
    byDue_.emplace(Key{due, id}, std::move(fn));
    dueOf_.emplace(id, due);
    return id;
}

bool Timers::clearTimeout(Id id) {
    auto it = dueOf_.find(id);
    if (it == dueOf_.end()) return false;
    byDue_.erase(Key{it->second, id});
    dueOf_.erase(it);
    return true;
}

void Timers::fireDue(double nowMs) {
    // Ids only rise, so a timer set by a function run below has an id of at least this and waits.
    const Id firstLater = nextId_;
    // The keys are copied first because the functions may add or clear timers while the list is
    // worked through.
    std::vector<Key> due;
    for (const auto& [key, fn] : byDue_) {
        if (key.first > nowMs) break;
        if (key.second < firstLater) due.push_back(key);
    }
    for (const Key& key : due) {
        auto it = byDue_.find(key);
        if (it == byDue_.end()) continue;  // cleared by an earlier timer
        std::function<void()> fn = std::move(it->second);
        // Both entries go before fn() runs, so a timer that clears itself gets false. If fn()
        // throws, the later due timers stay pending for the next call.
        byDue_.erase(it);
        dueOf_.erase(key.second);
        fn();
    }
}

std::optional<double> Timers::nextDue() const {
    if (byDue_.empty()) return std::nullopt;
    return byDue_.begin()->first.first;
}

}  // namespace platform
