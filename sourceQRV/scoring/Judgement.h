#pragma once
#include <string>

namespace game {

// The "Safe Frames" options entry: widens or narrows every timing window at once,
// within 1 to 20 frames. It holds the entry's own rules; the options menu shows it.
class Judgement {
public:
    explicit Judgement(std::string description);

    std::string getValue() const;
    bool press() { return true; }
    std::string updateDisplay() const { return "Safe Frames"; }
    bool left();
    bool right();

    std::string description;
    std::string display;
    bool acceptValues = true;

private:
    bool step(int delta, int limit);
};

}  // namespace game
