/*
 * Limits how much a script can write to the log in two ways: repeats of a line are folded for a
 * second, and the rate caps what remains. ScriptLog::write turns the text into one trace line,
 * which is also its key in the table, and emit then asks the rate before tracing it. Both public
 * calls work on the single state held by log().
 */
#include "sourceQRV/modchart/ScriptLog.h"

#include <iterator>
#include <unordered_map>

#include "engine/core/Trace.h"
#include "engine/core/TraceBounds.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/time/Clock.h"

namespace game {

namespace {

constexpr double kQuietMs = 1000;
// Past this many distinct lines, those not written in the last second are forgotten.
constexpr std::size_t kRemembered = 256;
constexpr int kLinesPerSecond = 30;
constexpr int kLinesPerReset = 1000;

struct Written {
    double atMs = 0;
    int heldBack = 0;
};

struct Log {
    std::unordered_map<std::string, Written> lines;
    vx::LineRate rate{kLinesPerSecond, kLinesPerReset};
};

Log& log() {
    static Log state;
    return state;
}

// Drops only lines old enough that write would no longer hold them back, so folding is unaffected.
void forgetQuietLines(double nowMs) {
    auto& table = log().lines;
    for (auto it = table.begin(); it != table.end();)
        it = nowMs - it->second.atMs >= kQuietMs ? table.erase(it) : std::next(it);
}

void tellLeftOut() {
    if (const long long left = log().rate.takeLeftOut()) vx::trace(vx::leftOutLine(left));
}

// Writes the line unless the rate is spent; false when it was left out.
bool emit(const std::string& line, double nowMs) {
    if (!log().rate.admit(nowMs)) return false;
    // Reported before the new line, so the notice sits where the gap was.
    tellLeftOut();
    vx::trace(line);
    return true;
}

}  // namespace

void ScriptLog::write(const std::string& text, bool shown) {
    const double now = platform::clock().monotonicMs();
    const std::string line = vx::traceLine(text);
    auto& table = log().lines;
    if (const auto found = table.find(line); found != table.end()) {
        Written& last = found->second;
        // Held-back repeats do not refresh atMs, so a steadily repeated line still appears about
        // once a second: written at 0 ms, counted at 400 and 900, then written at 1000 with "(2
        // more in the last second)".
        if (now - last.atMs < kQuietMs) {
            ++last.heldBack;
            return;
        }
        const int heldBack = last.heldBack;
        last = {now, 0};
        emit(heldBack ? line + " (" + std::to_string(heldBack) + " more in the last second)" : line, now);
        return;
    }
    if (table.size() >= kRemembered) forgetQuietLines(now);
    // A new line the rate refuses is not remembered, so its next attempt is treated as new again.
    if (!emit(line, now)) return;
    table[line] = {now, 0};
    if (shown) platform::notifyPlayer(line);  // emit wrote it to the terminal
}

void ScriptLog::reset() {
    // Must come before the state is replaced, which would discard the count.
    tellLeftOut();
    log() = Log{};
}

}  // namespace game
