#pragma once
#include <string>

namespace game {

// The script host's log lines: a line already written in the last second is counted
// instead, and its next writing tells how many were held back. A line not written in the last
// second is also shown on the game's notice.
class ScriptLog {
public:
    static void write(const std::string& line);
    static void reset();
};

}  // namespace game
