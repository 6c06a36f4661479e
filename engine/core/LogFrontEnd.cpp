/*
 * Switches the program-wide trace function between a silent one and the one in place when this
 * object was constructed.
 */
#include "engine/core/LogFrontEnd.h"

namespace vx {

LogFrontEnd::LogFrontEnd() : _standardTraceFunction(traceFunction()) {}

bool LogFrontEnd::set_redirectTraces(bool redirect) {
    if (redirect)
        traceFunction() = [](const std::string&) {};  // processTraceData shows nothing
    else
        traceFunction() = _standardTraceFunction;
    return redirectTraces = redirect;
}

}  // namespace vx
