#pragma once

namespace vx {

// Held by the process's entry for the application's life, made right after it: on every way
// out (the normal return and a fatal error unwinding through it alike) the sounds still
// playing, the menu music among them, end first, before the application and the sound
// system's statics go.
class GameTeardown {
public:
    GameTeardown() = default;
    GameTeardown(const GameTeardown&) = delete;
    GameTeardown& operator=(const GameTeardown&) = delete;
    ~GameTeardown();
};

}  // namespace vx
