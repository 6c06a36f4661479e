#pragma once
#include <memory>
#include <string>
#include <utility>

#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/options/Option.h"

namespace game {

// One row of the toggle table: the stored key, the labels for a true and a false value,
// and what else accepting the entry does with the new value (most do nothing more).
struct ToggleRow {
    const char* key;
    const char* onLabel;
    const char* offLabel;
    void (*effect)(bool value) = nullptr;
};

// An entry on one stored boolean: accept flips it and the label shows it.
class SettingToggle : public Option {
public:
    SettingToggle(const ToggleRow& row, std::string description);
    bool press() override;
    std::string updateDisplay() override;

protected:
    // Runs after the new value is stored: the row's effect.
    virtual void applied(bool value);

private:
    const ToggleRow& row_;
};

// A toggle that is its row and nothing more.
template <const ToggleRow& Row>
class TableToggle : public SettingToggle {
public:
    explicit TableToggle(std::string description) : SettingToggle(Row, std::move(description)) {}
};

namespace toggles {
extern const ToggleRow downscroll, ghostTap, resetButton, distractions, rainbowFPS, accuracy, npsDisplay, songPosition,
    cpuStrums, fps, flashingLights, botPlay;
}  // namespace toggles

using DownscrollOption = TableToggle<toggles::downscroll>;
using GhostTapOption = TableToggle<toggles::ghostTap>;
using ResetButtonOption = TableToggle<toggles::resetButton>;
using DistractionsAndEffectsOption = TableToggle<toggles::distractions>;
// Either way it turns, the counter's colour goes back to white; the screens cycle it.
using RainbowFPSOption = TableToggle<toggles::rainbowFPS>;
using AccuracyOption = TableToggle<toggles::accuracy>;
using NPSDisplayOption = TableToggle<toggles::npsDisplay>;
using SongPositionOption = TableToggle<toggles::songPosition>;
using CpuStrums = TableToggle<toggles::cpuStrums>;
// Shows or hides the frame-rate counter at once.
using FPSOption = TableToggle<toggles::fps>;
using FlashingLightsOption = TableToggle<toggles::flashingLights>;
using BotPlay = TableToggle<toggles::botPlay>;

// The key layout: DFJK when on, WASD when off, applied to the controls at once.
class DFJKOption : public SettingToggle {
public:
    explicit DFJKOption(std::shared_ptr<Controls> controls);
    std::shared_ptr<Controls> controls;

protected:
    void applied(bool value) override;
};

// Follows the game root's watermark flag and copies it to "watermark".
class WatermarkOption : public Option {
public:
    explicit WatermarkOption(std::string description);
    bool press() override;
    std::string updateDisplay() override;
};

// "accuracyMod": 0 is the simple mode, anything else the millisecond-based one.
class AccuracyDOption : public Option {
public:
    explicit AccuracyDOption(std::string description);
    bool press() override;
    std::string updateDisplay() override;
};

}  // namespace game
