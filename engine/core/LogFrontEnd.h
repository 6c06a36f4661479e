#pragma once
#include <string>

#include "engine/core/Trace.h"

namespace platform {
class Dynamic;
}

namespace vx {

namespace debug {
struct LogStyle;
}

// Log front end without a debugger: the log calls show nothing; redirectTraces
// takes over the program's trace output (and drops it).
class LogFrontEnd {
public:
    LogFrontEnd();

    void add(const std::string&) {}
    void warn(const std::string&) {}
    void error(const std::string&) {}
    void notice(const std::string&) {}
    // Any value (data, style, fire-once flag).
    void advanced(const platform::Dynamic&, const debug::LogStyle&, bool = false) {}
    void clear() {}

    bool get_redirectTraces() const { return redirectTraces; }
    bool set_redirectTraces(bool redirect);
    // A redirected trace: collected and shown nowhere.
    void processTraceData(const std::string& data) { (void)data; }

private:
    bool redirectTraces = false;
    TraceFunction _standardTraceFunction;
};

}  // namespace vx
