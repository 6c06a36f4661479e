#include "sourceQRV/modchart/ScriptLog.h"

#include <iterator>
#include <unordered_map>

#include "engine/core/Trace.h"
#include "platform/time/Clock.h"

namespace game {

namespace {

constexpr double kQuietMs = 1000;
// Past this many distinct lines, those not written in the last second are forgotten.
constexpr std::size_t kRemembered = 256;

struct Written {
    double atMs = 0;
    int heldBack = 0;
};

std::unordered_map<std::string, Written>& lines() {
    static std::unordered_map<std::string, Written> table;
    return table;
}

void forgetQuietLines(double nowMs) {
    auto& table = lines();
    for (auto it = table.begin(); it != table.end();)
        it = nowMs - it->second.atMs >= kQuietMs ? table.erase(it) : std::next(it);
}

}  // namespace

void ScriptLog::write(const std::string& line) {
    const double now = platform::clock().monotonicMs();
    auto& table = lines();
    if (const auto found = table.find(line); found != table.end()) {
        Written& last = found->second;
        if (now - last.atMs < kQuietMs) {
            ++last.heldBack;
            return;
        }
        const int heldBack = last.heldBack;
        last = {now, 0};
        vx::trace(heldBack ? line + " (" + std::to_string(heldBack) + " more in the last second)" : line);
        return;
    }
    if (table.size() >= kRemembered) forgetQuietLines(now);
    table[line] = {now, 0};
    vx::tellPlayer(line);
}

void ScriptLog::reset() { lines().clear(); }

}  // namespace game
