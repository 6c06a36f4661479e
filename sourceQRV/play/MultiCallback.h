#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Joins several completion signals into one: `callback` runs each time the last
// pending signal fires. Signals hold the join weakly, so one fired after the join is
// gone does nothing.
class MultiCallback : public std::enable_shared_from_this<MultiCallback> {
public:
    using Callback = std::function<void()>;

    // A new join; with a `logId`, every event is traced as "<logId>: <message>".
    static std::shared_ptr<MultiCallback> alloc(Callback callback, std::optional<std::string> logId = std::nullopt);

    // A new pending signal, stored under "<number of signals so far>:<id>".
    Callback add(const std::string& id = "untitled");
    // Ids in firing order.
    std::vector<std::string> getFired() const { return fired; }
    // Ids still pending.
    std::vector<std::string> getUnfired() const;

    Callback callback;
    std::optional<std::string> logId;
    int32_t length = 0;
    int32_t numRemaining = 0;
    std::map<std::string, Callback> unfired;
    std::vector<std::string> fired;

private:
    MultiCallback() = default;
    void fire(std::string id);  // by value: the stored signal may be the caller
    void log(const std::string& message) const;
};

}  // namespace game
