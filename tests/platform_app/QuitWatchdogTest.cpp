// A quit signal ends the game whatever its main thread is doing: a system alert it waits for
// is closed, and a main thread that does not reach the exit is cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "platform/app/MessageBox.h"
#include "platform/app/QuitSignal.h"

extern char** environ;

namespace platform::test {
namespace {

bool hasChildren(pid_t thread) {
    std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
    pid_t child = 0;
    return static_cast<bool>(children >> child);
}

// An X server of its own on a free display, ended with the object; empty display when none starts.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ready[2];
        if (pipe(ready) != 0) return;
        const std::string fd = std::to_string(ready[1]);
        const char* args[] = {"Xvfb",    "-displayfd", fd.c_str(),   "-nolisten", "tcp",
                              "-screen", "0",          "640x480x24", nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(args), environ) != 0) pid_ = -1;
        close(ready[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty()) display = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    std::string display;

private:
    pid_t pid_ = -1;
};

TEST(QuitWatchdog, AMainThreadThatDoesNotReachTheExitIsEndedWithoutWriting) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                catchQuitSignals();
                raise(signal);
                for (;;) pause();
            },
            ::testing::ExitedWithCode(128 + signal), "did not reach its exit within 1.5 s of the quit signal");
    }
}

// SDL's own box, on a display of the test's: its wait ends at the signal and the game goes on
// to its exit (else the watchdog would end it with 143).
TEST(QuitWatchdog, AQuitSignalClosesAnOpenSystemAlertAndItsWaitEnds) {
    const VirtualDisplay screen;
    if (screen.display.empty()) GTEST_SKIP() << "no Xvfb to show an alert on";
    EXPECT_EXIT(
        {
            setenv("DISPLAY", screen.display.c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
            catchQuitSignals();
            const pid_t waiting = gettid();
            std::atomic<bool> returned{false};
            std::atomic<bool> boxSeen{false};
            std::thread signaller([&] {
                while (!returned && !hasChildren(waiting)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (returned) return;
                boxSeen = true;
                kill(getpid(), SIGTERM);
            });
            SystemMessageSink(std::cerr).show("Vexo Engine Modcharts", "LUA ERROR:\nclosed by the quit signal");
            returned = true;
            signaller.join();
            exitReached();
            if (!boxSeen) std::cerr << "no box was shown\n";
            std::exit(boxSeen && quitRequested() && !hasChildren(waiting) ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "Vexo Engine Modcharts: LUA ERROR:\nclosed by the quit signal");
}

}  // namespace
}  // namespace platform::test
