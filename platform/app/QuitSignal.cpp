#include "platform/app/QuitSignal.h"

#include <SDL.h>

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

void onQuitSignal(int) { quitSignalled = 1; }

}  // namespace

void catchQuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool quitRequested() { return quitSignalled != 0; }

}  // namespace platform
