/*
 * Base state for screens that follow the music. Once per update it derives the step and beat from
 * the Conductor's song position, calls stepHit when the step has changed, and applies the saved
 * frame-rate and counter-colour settings. The song position must be set before this update runs,
 * or the step lags behind the music. registerClass makes the counters reachable by name.
 */
#include "sourceQRV/beat/MusicBeatState.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/VxProperties.h"
#include "platform/runtime/Properties.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"

namespace game {

// Shared by all states, so the colour cycle carries on when the screen changes.
int32_t MusicBeatState::currentColor = 0;

void MusicBeatState::registerClass() {
    using platform::Properties;
    vx::registerCoreProperties();
    // Makes repeated calls harmless by registering the classes below just once.
    if (Properties::isRegistered("MusicBeatState")) return;
    Properties::registerClass("VxTransitionableState", "VxState");
    Properties::addField("VxTransitionableState", "transOutFinished", &vx::VxTransitionableState::transOutFinished);
    Properties::registerClass("VxUIState", "VxTransitionableState");
    Properties::addField("VxUIState", "hideCursorOnSubstate", &vx::VxUIState::hideCursorOnSubstate);
    Properties::registerClass("MusicBeatState", "VxUIState");
    Properties::addField("MusicBeatState", "lastBeat", &MusicBeatState::lastBeat);
    Properties::addField("MusicBeatState", "lastStep", &MusicBeatState::lastStep);
    Properties::addField("MusicBeatState", "curStep", &MusicBeatState::curStep);
    Properties::addField("MusicBeatState", "curBeat", &MusicBeatState::curBeat);
    Properties::addField("MusicBeatState", "skippedFrames", &MusicBeatState::skippedFrames);
}

void MusicBeatState::create() {
    platform::Dynamic cap = GameSave::get("fpsCap");
    if (cap.asFloat() > 0) GameRoot::current().setFPSCap(cap.asFloat());
    if (get_hasTransIn()) vx::trace("reg " + transIn->region->toString());
    vx::VxUIState::create();
}

void MusicBeatState::update(double elapsed) {
    int32_t oldStep = curStep;
    updateCurStep();
    updateBeat();
    // Runs after updateBeat, so handlers see the new curBeat. It fires at most once per update,
    // also when the position jumps back to another positive step.
    if (curStep != oldStep && curStep > 0) stepHit();
    updateRainbow();
    updateFPSCap();
    vx::VxUIState::update(elapsed);
}

void MusicBeatState::stepHit() {
    if (platform::intMod(curStep, 4) == 0) beatHit();
}

void MusicBeatState::updateCurStep() { curStep = Conductor::stepAt(Conductor::songPosition); }

void MusicBeatState::updateBeat() {
    lastBeat = curStep;
    // Flooring keeps steps before the song's start in negative beats: step -1 is beat -1, where
    // integer division would give 0.
    curBeat = static_cast<int32_t>(std::floor(curStep / 4.0));
}

void MusicBeatState::updateRainbow() {
    // Counting from 0, six updates raise the counter and the seventh changes the colour.
    if (GameSave::flag("fpsRain") && skippedFrames >= 6) {
        // Brings the index back into range before use, which also covers a list shorter than the
        // previous state's.
        if (currentColor < 0 || currentColor >= static_cast<int32_t>(array.size())) currentColor = 0;
        if (!array.empty()) GameRoot::current().changeFPSColor(array[static_cast<std::size_t>(currentColor)]);
        ++currentColor;
        skippedFrames = 0;
    } else {
        ++skippedFrames;
    }
}

void MusicBeatState::updateFPSCap() {
    platform::Dynamic cap = GameSave::get("fpsCap");
    // The negated test also turns away NaN, which fails both comparisons.
    if (cap.isNull() || !(cap.asFloat() > 0 && cap.asFloat() <= 290)) return;
    // Sets the cap just when it differs, so a changed setting takes effect on the next update
    // without being reapplied each frame.
    if (GameRoot::current().getFPSCap() != cap.asFloat()) GameRoot::current().setFPSCap(cap.asFloat());
}

}  // namespace game
