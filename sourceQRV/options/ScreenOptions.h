#pragma once
#include <string>

#include "sourceQRV/options/Option.h"

namespace game {

// Opens the gameplay layout customisation screen.
class CustomizeGameplay : public Option {
public:
    explicit CustomizeGameplay(std::string description);
    bool press() override;
    std::string updateDisplay() override { return "Customize Gameplay"; }
};

// Opens the replay list.
class ReplayOption : public Option {
public:
    explicit ReplayOption(std::string description);
    bool press() override;
    std::string updateDisplay() override { return "Load replays"; }
};

// Starts an offset-test run of "Tutorial". A chart that cannot be read is traced and
// nothing switches.
class OffsetMenu : public Option {
public:
    explicit OffsetMenu(std::string description);
    bool press() override;
    std::string updateDisplay() override { return "Time your offset"; }
};

}  // namespace game
