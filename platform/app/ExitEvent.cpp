/*
 * Keeps the exit listeners in a vector, which preserves registration order, and asks them in turn
 * whether the application may end.
 */
#include "platform/app/ExitEvent.h"

#include <algorithm>

namespace platform {

void ExitListeners::add(const std::string& key, Listener listener) {
    for (auto& entry : listeners_)
        if (entry.first == key) {
            // Assigning in place keeps the listener's position in the order.
            entry.second = std::move(listener);
            return;
        }
    listeners_.emplace_back(key, std::move(listener));
}

bool ExitListeners::remove(const std::string& key) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& e) { return e.first == key; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

bool ExitListeners::has(const std::string& key) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& e) { return e.first == key; });
}

bool ExitListeners::raise(int code) {
    ExitEvent event(code);
    // A copy: listeners may add or remove listeners while they run.
    auto snapshot = listeners_;
    // All listeners share one event, so a cancel sticks and later ones can see it. A listener
    // removed during this round still runs in it.
    for (auto& entry : snapshot) entry.second(event);
    return !event.cancelled();
}

}  // namespace platform
