#pragma once
#include <sys/types.h>

namespace platform {

// SIGTERM and SIGINT ask the game to end: the application's loop exits at its next
// iteration (the stores are written as on any exit), and long work, such as a song script,
// looks at quitRequested() to stop early. Replaces SDL's own handlers for both signals.
// A watchdog thread backs them whatever the main thread is doing: it closes an open system
// alert (QuitEndsChildren), and when the game has not reached its exit (exitReached) within
// kQuitGraceSeconds of the signal it ends the process there with status 128 + the signal,
// writing nothing, so the stores keep what was last saved (each is replaced whole).
void catchQuitSignals();

constexpr double kQuitGraceSeconds = 1.5;

// True once either signal arrived (it stays true).
bool quitRequested();

// The game left its loop: the watchdog lets the exit take its time.
void exitReached();

// While one lives, a quit signal ends (SIGKILL) the child processes of the thread that made
// it: a system alert box runs in one while the thread waits for it. Gone after a quit, it
// ends and reaps any still left (a wait the signal cut short leaves its box open).
class QuitEndsChildren {
public:
    QuitEndsChildren();
    ~QuitEndsChildren();
    QuitEndsChildren(const QuitEndsChildren&) = delete;
    QuitEndsChildren& operator=(const QuitEndsChildren&) = delete;

private:
    pid_t previous_;
};

}  // namespace platform
