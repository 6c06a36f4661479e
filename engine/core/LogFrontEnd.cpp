#include "engine/core/LogFrontEnd.h"

namespace vx {

LogFrontEnd::LogFrontEnd() : _standardTraceFunction(traceFunction()) {}

bool LogFrontEnd::set_redirectTraces(bool redirect) {
    if (redirect)
        traceFunction() = [this](const std::string& line) { processTraceData(line); };
    else
        traceFunction() = _standardTraceFunction;
    return redirectTraces = redirect;
}

}  // namespace vx
