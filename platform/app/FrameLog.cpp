/*
 * Measures the wall and processor time of each frame and appends them as a line to a file.
 * beginFrame() stores both start values, pause() and resume() move them past excluded work, and
 * endFrame() writes the differences. These calls belong on one thread, since the processor clock
 * is per thread. Without an open file they return at once.
 */
#include "platform/app/FrameLog.h"

#include <time.h>

#include <cstdio>

namespace platform {

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

FrameLog::FrameLog(const std::string& path, std::ostream& log) {
    if (path.empty()) return;
    // Append mode keeps the lines of earlier runs.
    out_.open(path, std::ios::app);
    if (!out_) log << "Frame log \"" << path << "\" cannot be written\n";
}

void FrameLog::beginFrame() {
    if (!out_.is_open()) return;
    wallStart_ = std::chrono::steady_clock::now();
    cpuStartMs_ = threadCpuMs();
}

void FrameLog::pause() {
    if (!out_.is_open()) return;
    pausedWall_ = std::chrono::steady_clock::now();
    pausedCpuMs_ = threadCpuMs();
}

void FrameLog::resume() {
    if (!out_.is_open()) return;
    // Moves the start by the length of the pause: start 100, paused 105 to 125, gives start 120,
    // so ending at 130 counts 10.
    wallStart_ += std::chrono::steady_clock::now() - pausedWall_;
    cpuStartMs_ += threadCpuMs() - pausedCpuMs_;
}

void FrameLog::endFrame(int frame, const std::string& screen) {
    if (!out_.is_open()) return;
    const double cpu = threadCpuMs() - cpuStartMs_;
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_).count();
    char figures[64];
    std::snprintf(figures, sizeof figures, " %.4f %.4f\n", wall, cpu);
    out_ << frame << ' ' << (screen.empty() ? "-" : screen) << figures;
}

}  // namespace platform
