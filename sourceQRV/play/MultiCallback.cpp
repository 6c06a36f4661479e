/*
 * Counts pending signals and runs one callback when the count comes back to zero. Each closure
 * from add() leads to fire(), which moves its key from unfired to fired.
 */
#include "sourceQRV/play/MultiCallback.h"

#include <utility>

#include "engine/core/Trace.h"

namespace game {

std::shared_ptr<MultiCallback> MultiCallback::alloc(Callback callback, std::optional<std::string> logId) {
    std::shared_ptr<MultiCallback> join(new MultiCallback());
    join->callback = std::move(callback);
    join->logId = std::move(logId);
    return join;
}

MultiCallback::Callback MultiCallback::add(const std::string& id) {
    // length never goes down, so equal ids still get different keys: two signals named "a" become
    // "0:a" and "1:a".
    const std::string key = std::to_string(length) + ":" + id;
    ++length;
    ++numRemaining;
    std::weak_ptr<MultiCallback> join = weak_from_this();
    Callback signal = [join, key] {
        if (auto self = join.lock()) self->fire(key);
    };
    unfired[key] = signal;
    return signal;
}

std::vector<std::string> MultiCallback::getUnfired() const {
    std::vector<std::string> ids;
    for (const auto& [id, signal] : unfired) ids.push_back(id);
    return ids;
}

void MultiCallback::fire(std::string id) {
    // Erasing doubles as the test for a repeated call: a signal fired twice is logged but not
    // counted again, which keeps numRemaining from going below 0.
    if (unfired.erase(id) == 0) {
        log("already fired " + id);
        return;
    }
    fired.push_back(id);
    --numRemaining;
    log("fired " + id + ", " + std::to_string(numRemaining) + " remaining");
    if (numRemaining == 0) {
        log("all callbacks fired");
        // The callback may drop the last owner of this join: keep it alive until it returns.
        auto keep = shared_from_this();
        if (callback) callback();
    }
}

void MultiCallback::log(const std::string& message) const {
    if (logId) vx::trace(*logId + ": " + message);
}

}  // namespace game
