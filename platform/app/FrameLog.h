#pragma once
#include <chrono>
#include <fstream>
#include <ostream>
#include <string>

namespace platform {

// A line per frame of a headless run: "<frame> <screen> <wall ms> <processor ms>", the wall
// time of the frame and the processor time the main thread spent in it, to a tenth of
// a microsecond. Nothing is written when no path is given.
class FrameLog {
public:
    FrameLog(const std::string& path, std::ostream& log);
    // Before the frame's work.
    void beginFrame();
    // Around work of the harness inside the frame (screenshots), which the figures leave out.
    void pause();
    void resume();
    // After it, with the screen it ended on ("-" when the game reports none).
    void endFrame(int frame, const std::string& screen);

private:
    std::ofstream out_;
    std::chrono::steady_clock::time_point wallStart_;
    double cpuStartMs_ = 0;
    std::chrono::steady_clock::time_point pausedWall_;
    double pausedCpuMs_ = 0;
};

// Processor time of the calling thread, in milliseconds.
double threadCpuMs();

}  // namespace platform
