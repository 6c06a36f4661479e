#pragma once
#include <string>

#include "sourceQRV/options/Option.h"
#include "sourceQRV/scoring/Judgement.h"

namespace game {

// "fpsCap": left and right step it by 10 up to 290; below 60 a step down jumps to the
// display's refresh rate. The new cap is applied at once.
class FPSCapOption : public Option {
public:
    explicit FPSCapOption(std::string description);
    std::string getValue() override;
    bool press() override { return false; }
    std::string updateDisplay() override { return "FPS Cap"; }
    bool left() override;
    bool right() override;

    // The display's refresh rate, 60 when the platform knows none.
    static int refreshRate();

private:
    static bool store(double cap);
};

// "scrollSpeed": 1 to 10 in steps of 0.1.
class ScrollSpeedOption : public Option {
public:
    explicit ScrollSpeedOption(std::string description);
    std::string getValue() override;
    bool press() override { return false; }
    std::string updateDisplay() override { return "Scroll Speed"; }
    bool left() override { return step(-0.1); }
    bool right() override { return step(0.1); }

private:
    static bool step(double delta);
};

// The "Safe Frames" entry: the timing rules' own entry shown in the options list.
class JudgementOption : public Option {
public:
    explicit JudgementOption(std::string description);
    std::string getValue() override { return judgement_.getValue(); }
    bool press() override;
    std::string updateDisplay() override { return judgement_.updateDisplay(); }
    bool left() override { return judgement_.left(); }
    bool right() override { return judgement_.right(); }

private:
    Judgement judgement_;
};

}  // namespace game
