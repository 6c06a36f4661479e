#pragma once
#include <functional>
#include <string>

namespace vx {

// The program's trace output: one line per call, to stdout unless replaced.
using TraceFunction = std::function<void(const std::string&)>;

void trace(const std::string& line);
// The function trace() calls; replaceable (the log front end swaps it).
TraceFunction& traceFunction();
// The function traces go to when nothing replaced it.
void standardTrace(const std::string& line);

}  // namespace vx
