#include "platform/app/QuitSignal.h"

#include <SDL.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

namespace {

volatile std::sig_atomic_t quitSignalled = 0;
// Posted by the first signal; the watchdog waits on it.
sem_t signalled;
std::atomic<bool> exitWasReached{false};
// The thread waiting for an alert's process (0: none).
std::atomic<pid_t> waitingThread{0};

void onQuitSignal(int signal) {
    if (quitSignalled != 0) return;
    quitSignalled = signal;
    sem_post(&signalled);
}

// Ends the thread's child processes; `reap` also waits until each is gone.
void endChildrenOf(pid_t thread, bool reap = false) {
    std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
    for (pid_t child = 0; children >> child;) {
        kill(child, SIGKILL);
        if (reap) waitpid(child, nullptr, 0);
    }
}

void watch() {
    while (sem_wait(&signalled) != 0) {
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kQuitGraceSeconds);
    while (!exitWasReached) {
        if (const pid_t thread = waitingThread) endChildrenOf(thread);
        if (std::chrono::steady_clock::now() >= until) {
            static const char message[] =
                "vexo: the game did not reach its exit within 1.5 s of the quit signal; it ends here, its stores as "
                "last saved\n";
            [[maybe_unused]] const auto written = write(STDERR_FILENO, message, sizeof message - 1);
            _exit(128 + quitSignalled);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

void catchQuitSignals() {
    static std::once_flag watching;
    std::call_once(watching, [] {
        sem_init(&signalled, 0, 0);
        std::thread(watch).detach();
    });
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool quitRequested() { return quitSignalled != 0; }

void exitReached() { exitWasReached = true; }

QuitEndsChildren::QuitEndsChildren() : previous_(waitingThread.exchange(gettid())) {}

QuitEndsChildren::~QuitEndsChildren() {
    waitingThread = previous_;
    // A wait the signal interrupted returns with its process still open (the watchdog may
    // not have come round to it): it goes here, so no box outlives the game.
    if (quitRequested()) endChildrenOf(gettid(), true);
}

}  // namespace platform
