#pragma once
#include <functional>
#include <string>

namespace vx {

// Where a trace was made: its source file, from the source tree's root, and line.
struct TracePosition {
    const char* file = "";
    unsigned line = 0;
    // The position of a file name as the compiler gives it and a line.
    static TracePosition of(const char* file, unsigned line);
};

// The program's trace output: one line per call, to stdout unless replaced.
using TraceFunction = std::function<void(const std::string& message, const TracePosition& where)>;

// The defaults are the caller's file and line.
void trace(const std::string& message, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());
// A message about the player's own files: traced, and handed to the on-screen notice.
void tellPlayer(const std::string& message, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());
// The function trace() calls; replaceable (the log front end swaps it).
TraceFunction& traceFunction();
// The function traces go to when nothing replaced it: file, line and message, as
// "engine/core/VxGame.cpp:42: message".
void standardTrace(const std::string& message, const TracePosition& where);

}  // namespace vx
