#include "engine/core/Trace.h"

#include <cstdio>
#include <string_view>

#include "platform/runtime/PlayerNotice.h"

namespace vx {

TracePosition TracePosition::of(const char* name, unsigned line) {
    // The compiler names the file as it was given: absolute, or relative to the build folder.
    std::string_view file = name;
    constexpr std::string_view root = VEXO_SOURCE_DIR "/";
    if (file.starts_with(root)) file.remove_prefix(root.size());
    while (file.starts_with("../") || file.starts_with("./")) file.remove_prefix(file.find('/') + 1);
    return {file.data(), line};
}

void standardTrace(const std::string& message, const TracePosition& where) {
    std::fprintf(stdout, "%s:%u: ", where.file, where.line);
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

TraceFunction& traceFunction() {
    static TraceFunction fn = standardTrace;
    return fn;
}

void trace(const std::string& message, const char* file, unsigned line) {
    if (auto& fn = traceFunction()) fn(message, TracePosition::of(file, line));
}

void tellPlayer(const std::string& message, const char* file, unsigned line) {
    trace(message, file, line);
    platform::notifyPlayer(message);
}

}  // namespace vx
