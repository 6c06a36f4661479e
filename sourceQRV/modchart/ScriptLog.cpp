#include "sourceQRV/modchart/ScriptLog.h"

#include <iterator>
#include <unordered_map>

#include "engine/core/Trace.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/time/Clock.h"

namespace game {

namespace {

constexpr double kQuietMs = 1000;
// Past this many distinct lines, those not written in the last second are forgotten.
constexpr std::size_t kRemembered = 256;
constexpr std::size_t kMaxLineBytes = 1024;
constexpr int kLinesPerSecond = 30;
constexpr int kLinesPerReset = 1000;

struct Written {
    double atMs = 0;
    int heldBack = 0;
};

struct Log {
    std::unordered_map<std::string, Written> lines;
    double secondStartMs = 0;
    int inSecond = 0;
    int sinceReset = 0;
    long long leftOut = 0;
};

Log& log() {
    static Log state;
    return state;
}

void forgetQuietLines(double nowMs) {
    auto& table = log().lines;
    for (auto it = table.begin(); it != table.end();)
        it = nowMs - it->second.atMs >= kQuietMs ? table.erase(it) : std::next(it);
}

std::string bounded(const std::string& line) {
    if (line.size() <= kMaxLineBytes) return line;
    return line.substr(0, kMaxLineBytes) + "... (" + std::to_string(line.size() - kMaxLineBytes) + " bytes left out)";
}

void tellLeftOut() {
    Log& state = log();
    if (state.leftOut == 0) return;
    vx::trace("... " + std::to_string(state.leftOut) + " lines left out");
    state.leftOut = 0;
}

// Writes the line unless the rate is spent; false when it was left out.
bool emit(const std::string& line, double nowMs) {
    Log& state = log();
    if (nowMs - state.secondStartMs >= kQuietMs) {
        state.secondStartMs = nowMs;
        state.inSecond = 0;
    }
    if (state.inSecond >= kLinesPerSecond || state.sinceReset >= kLinesPerReset) {
        ++state.leftOut;
        return false;
    }
    ++state.inSecond;
    ++state.sinceReset;
    tellLeftOut();
    vx::trace(line);
    return true;
}

}  // namespace

void ScriptLog::write(const std::string& text) {
    const double now = platform::clock().monotonicMs();
    const std::string line = bounded(text);
    auto& table = log().lines;
    if (const auto found = table.find(line); found != table.end()) {
        Written& last = found->second;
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
    if (!emit(line, now)) return;
    table[line] = {now, 0};
    platform::notifyPlayer(line);  // emit wrote it to the terminal
}

void ScriptLog::reset() {
    tellLeftOut();
    log() = Log{};
}

}  // namespace game
