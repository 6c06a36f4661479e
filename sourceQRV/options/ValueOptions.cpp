/*
 * Implements the entries whose value is stepped with left and right. Nothing is cached for the
 * frame cap and scroll speed: each step reads the saved number, changes it and writes it back, and
 * getValue() reads it again for the text. The judgement entry forwards to the Judgement object it
 * holds.
 */
#include "sourceQRV/options/ValueOptions.h"

#include <utility>

#include "platform/runtime/NumberText.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/scoring/HelperFunctions.h"

namespace game {

namespace {

constexpr double kMaxCap = 290;

double storedNumber(const char* key) { return GameSave::get(key).asFloat(); }

}  // namespace

FPSCapOption::FPSCapOption(std::string description) {
    this->description = std::move(description);
    acceptValues = true;
}

int FPSCapOption::refreshRate() {
    const int rate = GameRoot::current().displayRefreshRate();
    return rate > 0 ? rate : 60;
}

// Both directions save through here, which keeps the saved cap and the running one equal. The
// negated test also replaces a NaN, for which cap < 1 would be false.
bool FPSCapOption::store(double cap) {
    // A cap of 0 (or less) would stop the frame loop: never store one.
    if (!(cap >= 1)) cap = 60;
    GameSave::set("fpsCap", cap);
    GameRoot::current().setFPSCap(cap);
    return true;
}

// On a 144 Hz display, 60 steps to 50, the next step gives 144 and the one after 134.
bool FPSCapOption::left() {
    const double cap = storedNumber("fpsCap");
    if (cap > kMaxCap) return store(kMaxCap);
    if (cap < 60) return store(refreshRate());
    return store(cap - 10);
}

bool FPSCapOption::right() {
    const double cap = storedNumber("fpsCap");
    return store(cap >= kMaxCap ? kMaxCap : cap + 10);
}

std::string FPSCapOption::getValue() {
    const double cap = storedNumber("fpsCap");
    return "Current FPS Cap: " + platform::numberText(cap) + (cap == refreshRate() ? "Hz (Refresh Rate)" : "");
}

ScrollSpeedOption::ScrollSpeedOption(std::string description) {
    this->description = std::move(description);
    acceptValues = true;
}

// The sum is stored first and then clamped: a step down from 1 stores about 0.9, which the next
// line turns back into 1.
bool ScrollSpeedOption::step(double delta) {
    GameSave::set("scrollSpeed", storedNumber("scrollSpeed") + delta);
    if (storedNumber("scrollSpeed") < 1) GameSave::set("scrollSpeed", 1);
    if (storedNumber("scrollSpeed") > 10) GameSave::set("scrollSpeed", 10);
    return true;
}

std::string ScrollSpeedOption::getValue() {
    return "Current Scroll Speed: " + platform::numberText(HelperFunctions::truncateFloat(storedNumber("scrollSpeed"), 1));
}

// judgement_ is initialised before the body runs, so it gets the description before it is moved
// away.
JudgementOption::JudgementOption(std::string description) : judgement_(description) {
    this->description = std::move(description);
    acceptValues = true;
}

bool JudgementOption::press() {
    display = updateDisplay();
    return judgement_.press();
}

}  // namespace game
