#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Trace.h"

namespace vx {

// A trace line's text: line breaks at its end dropped, every other control character but the
// tab (C0, DEL and C1) escaped ("\n", "\r", "\x1B"), so that one message is one line and
// never moves the terminal. Past kTraceLineBytes it keeps its first kTraceKeptBytes (whole
// characters) and says how many bytes were left out, `leftOutBefore` (bytes the caller did not
// copy) among them. A line made by it comes back unchanged, and so does one that gained a short
// count after it (the room between the two lengths).
constexpr std::size_t kTraceLineBytes = 1152;
constexpr std::size_t kTraceKeptBytes = 1024;
std::string traceLine(std::string_view message, std::size_t leftOutBefore = 0);

// How many lines a log writes: at most `perSecond` in each second of the clock and `total`
// until it is made anew. The lines refused are counted, for a line that tells how many.
class LineRate {
public:
    explicit LineRate(int perSecond, long long total = -1) : perSecond_(perSecond), total_(total) {}
    // Whether one more line may be written at `nowMs`; counts it as left out when not.
    bool admit(double nowMs);
    // The lines left out since the last call (0 for none); counting starts again.
    long long takeLeftOut();

private:
    int perSecond_;
    long long total_;
    double secondStartMs_ = 0;
    bool started_ = false;
    int inSecond_ = 0;
    long long written_ = 0;
    long long leftOut_ = 0;
};

// "... N lines left out".
std::string leftOutLine(long long lines);

// What standardTrace writes, from any thread: each message one line (traceLine), at most
// kTraceLinesPerSecond lines a second of the process clock; the next line written (or the
// exit) tells how many were left out.
constexpr int kTraceLinesPerSecond = 200;
// What standardTrace does, on `out` with its own rate at `nowMs`.
void writeTrace(std::FILE* out, LineRate& rate, double nowMs, const std::string& message, const TracePosition& where);
// Standard output's rate starts anew (between tests).
void resetStandardTraceRate();

}  // namespace vx
