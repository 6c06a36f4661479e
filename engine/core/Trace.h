#pragma once
#include <functional>
#include <source_location>
#include <string>

namespace vx {

// Where a trace was made: its source file, from the source tree's root, and line.
struct TracePosition {
    const char* file = "";
    unsigned line = 0;
    static TracePosition of(const std::source_location& where);
};

// The program's trace output: one line per call, to stdout unless replaced.
using TraceFunction = std::function<void(const std::string& message, const TracePosition& where)>;

void trace(const std::string& message, const std::source_location& where = std::source_location::current());
// The function trace() calls; replaceable (the log front end swaps it).
TraceFunction& traceFunction();
// The function traces go to when nothing replaced it: file, line and message, as
// "engine/core/VxGame.cpp:42: message".
void standardTrace(const std::string& message, const TracePosition& where);

}  // namespace vx
