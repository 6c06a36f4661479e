#pragma once
#include <string>

namespace game {

// The script host's log lines: a line already written in the last second is counted
// instead, and its next writing tells how many were held back. A line is one trace line
// (vx::traceLine: control characters escaped, cut past about 1 KB); past 30 lines a second
// or 1000 since the last reset, lines are left out, and the next line written (or the reset)
// tells how many. A line written is also shown on the game's notice unless `shown` is false.
class ScriptLog {
public:
    static void write(const std::string& line, bool shown = true);
    static void reset();
};

}  // namespace game
