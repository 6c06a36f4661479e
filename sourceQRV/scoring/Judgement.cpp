/*
 * Lets the player change the safe frames and shows the resulting windows in milliseconds. left()
 * and right() go through step(), which changes the shared Conductor value, stores it and has the
 * timings recalculated. getValue() reads those Conductor values afresh, so its text follows a
 * change at once.
 */
#include "sourceQRV/scoring/Judgement.h"

#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/scoring/HelperFunctions.h"

namespace game {

namespace {

std::string windowText(double k) {
    return platform::numberText(HelperFunctions::truncateFloat(k * Conductor::timeScale, 0)) + "ms";
}

}  // namespace

Judgement::Judgement(std::string description) : description(std::move(description)), display(updateDisplay()) {}

std::string Judgement::getValue() const {
    return "Safe Frames: " + platform::numberText(Conductor::safeFrames) + " - SIK: " + windowText(45) +
           " GD: " + windowText(90) + " BD: " + windowText(135) + " SHT: " + windowText(155) +
           " TOTAL: " + platform::numberText(HelperFunctions::truncateFloat(Conductor::safeZoneOffset, 0)) + "ms";
}

bool Judgement::left() { return step(-1, 1); }

bool Judgement::right() { return step(1, 20); }

bool Judgement::step(int delta, int limit) {
    // The limit is a floor for a negative delta and a ceiling otherwise; at it, nothing is stored
    // and false is returned.
    if (delta < 0 ? Conductor::safeFrames <= limit : Conductor::safeFrames >= limit) return false;
    Conductor::safeFrames += delta;
    GameSave::set("frames", Conductor::safeFrames);
    Conductor::recalculateTimings();
    return true;
}

}  // namespace game
