#include "engine/core/Trace.h"

#include <cstdio>

namespace vx {

void standardTrace(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

TraceFunction& traceFunction() {
    static TraceFunction fn = standardTrace;
    return fn;
}

void trace(const std::string& line) {
    if (auto& fn = traceFunction()) fn(line);
}

}  // namespace vx
