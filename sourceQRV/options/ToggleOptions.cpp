/*
 * Implements the entries that accept flips between two settings, most of them driven by a table
 * row of key, labels and optional effect. For those, press() inverts the saved flag, stores it,
 * runs applied() and then rebuilds the label from the save. The key layout overrides applied(),
 * while the watermark and accuracy mode entries have their own press() because their state is not
 * a plain saved flag.
 */
#include "sourceQRV/options/ToggleOptions.h"

#include <utility>

#include "engine/core/Trace.h"
#include "sourceQRV/controls/KeyboardScheme.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"

namespace game {

namespace {

const ToggleRow dfjkRow{"dfjk", "DFJK", "WASD"};

}  // namespace

namespace toggles {

// The rows are const but have external linkage, because the included header declares them extern.
// Its aliases use them as template arguments.
const ToggleRow downscroll{"downscroll", "Downscroll", "Upscroll"};
const ToggleRow ghostTap{"ghost", "Ghost Tapping", "No Ghost Tapping"};
const ToggleRow resetButton{"resetButton", "Reset Button on", "Reset Button off"};
const ToggleRow distractions{"distractions", "Distractions on", "Distractions off"};
const ToggleRow rainbowFPS{"fpsRain", "FPS Rainbow on", "FPS Rainbow off",
                           [](bool) { GameRoot::current().changeFPSColor(0xFFFFFFFF); }};
const ToggleRow accuracy{"accuracyDisplay", "Accuracy on", "Accuracy off"};
const ToggleRow npsDisplay{"npsDisplay", "NPS Display on", "NPS Display off"};
const ToggleRow songPosition{"songPosition", "Song Position on", "Song Position off"};
const ToggleRow cpuStrums{"cpuStrums", "Light CPU Strums", "CPU Strums stay static"};
const ToggleRow fps{"fps", "FPS Counter on", "FPS Counter off",
                    [](bool value) { GameRoot::current().toggleFPS(value); }};
const ToggleRow flashingLights{"flashing", "Flashing Lights on", "Flashing Lights off"};
const ToggleRow botPlay{"botplay", "BotPlay on", "BotPlay off",
                        [](bool value) { vx::trace(std::string("BotPlay : ") + (value ? "true" : "false")); }};

}  // namespace toggles

// Only a reference to the row is kept, so the row must outlive the entry, as the static ones here
// do.
SettingToggle::SettingToggle(const ToggleRow& row, std::string description) : row_(row) {
    this->description = std::move(description);
}

bool SettingToggle::press() {
    const bool value = !GameSave::flag(row_.key);
    // Storing comes before updateDisplay(), which reads the save again and would otherwise give
    // the old label.
    GameSave::set(row_.key, value);
    applied(value);
    display = updateDisplay();
    return true;
}

std::string SettingToggle::updateDisplay() { return GameSave::flag(row_.key) ? row_.onLabel : row_.offLabel; }

void SettingToggle::applied(bool value) {
    if (row_.effect) row_.effect(value);
}

DFJKOption::DFJKOption(std::shared_ptr<Controls> controls)
    : SettingToggle(dfjkRow, ""), controls(std::move(controls)) {}

// Replaces the row's effect, which dfjkRow does not have. Without controls the flag is still
// saved, but no scheme is set.
void DFJKOption::applied(bool value) {
    if (controls) controls->setKeyboardScheme(value ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true), true);
}

WatermarkOption::WatermarkOption(std::string description) { this->description = std::move(description); }

bool WatermarkOption::press() {
    // The flag in the game root decides both the flip and the label; the save only receives a
    // copy.
    auto& root = GameRoot::current();
    root.watermarks = !root.watermarks;
    GameSave::set("watermark", root.watermarks);
    display = updateDisplay();
    return true;
}

std::string WatermarkOption::updateDisplay() {
    return GameRoot::current().watermarks ? "Watermarks on" : "Watermarks off";
}

AccuracyDOption::AccuracyDOption(std::string description) { this->description = std::move(description); }

bool AccuracyDOption::press() {
    const platform::Dynamic mode = GameSave::get("accuracyMod");
    // Only a stored number 1 becomes 0. A 0, a missing value or another type becomes 1, so further
    // presses alternate between the two.
    GameSave::set("accuracyMod", mode.isNumber() && mode.asFloat() == 1 ? 0 : 1);
    display = updateDisplay();
    return true;
}

std::string AccuracyDOption::updateDisplay() {
    const platform::Dynamic mode = GameSave::get("accuracyMod");
    return mode.isNumber() && mode.asFloat() == 0 ? "Accuracy Mode: Accurate" : "Accuracy Mode: Complex";
}

}  // namespace game
