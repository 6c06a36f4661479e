#pragma once

namespace platform {

// SIGTERM and SIGINT ask the game to end: the application's loop exits at its next
// iteration (the stores are written as on any exit), and long work, such as a song script,
// looks at quitRequested() to stop early. Replaces SDL's own handlers for both signals.
void catchQuitSignals();

// True once either signal arrived (it stays true).
bool quitRequested();

}  // namespace platform
