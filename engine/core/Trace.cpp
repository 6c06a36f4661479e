#include "engine/core/Trace.h"

#include <cstdio>
#include <mutex>
#include <string_view>

#include "engine/core/TraceBounds.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/time/Clock.h"

namespace vx {

TracePosition TracePosition::of(const char* name, unsigned line) {
    // The compiler names the file as it was given: absolute, or relative to the build folder.
    std::string_view file = name;
    constexpr std::string_view root = VEXO_SOURCE_DIR "/";
    if (file.starts_with(root)) file.remove_prefix(root.size());
    while (file.starts_with("../") || file.starts_with("./")) file.remove_prefix(file.find('/') + 1);
    return {file.data(), line};
}

namespace {

void writeLine(std::FILE* out, const std::string& line, const TracePosition& where) {
    std::fprintf(out, "%s:%u: ", where.file, where.line);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

// The standard output's rate, shared by every thread that traces; the lines left out at the
// end are told at exit.
struct StandardRate {
    std::mutex lock;
    LineRate rate{kTraceLinesPerSecond};
    ~StandardRate() {
        if (const long long left = rate.takeLeftOut())
            writeLine(stdout, leftOutLine(left), TracePosition::of(__FILE__, __LINE__));
    }
};

StandardRate& standardRate() {
    static StandardRate state;
    return state;
}

}  // namespace

void writeTrace(std::FILE* out, LineRate& rate, double nowMs, const std::string& message, const TracePosition& where) {
    if (!rate.admit(nowMs)) return;
    if (const long long left = rate.takeLeftOut()) writeLine(out, leftOutLine(left), where);
    writeLine(out, traceLine(message), where);
}

void standardTrace(const std::string& message, const TracePosition& where) {
    StandardRate& state = standardRate();
    const std::lock_guard held(state.lock);
    writeTrace(stdout, state.rate, platform::clock().monotonicMs(), message, where);
}

void resetStandardTraceRate() {
    StandardRate& state = standardRate();
    const std::lock_guard held(state.lock);
    state.rate = LineRate(kTraceLinesPerSecond);
}

TraceFunction& traceFunction() {
    // The rate and the clock it reads are made first, so that they outlive whatever traces at exit.
    static TraceFunction fn = (standardRate(), platform::clock(), TraceFunction(standardTrace));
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
