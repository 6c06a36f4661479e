#include "sourceQRV/options/ToggleOptions.h"

#include <utility>

#include "engine/core/Trace.h"
#include "sourceQRV/controls/KeyboardScheme.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"

namespace game {

SettingToggle::SettingToggle(std::string key, std::string onLabel, std::string offLabel, std::string description)
    : key_(std::move(key)), onLabel_(std::move(onLabel)), offLabel_(std::move(offLabel)) {
    this->description = std::move(description);
}

bool SettingToggle::press() {
    const bool value = !GameSave::flag(key_);
    GameSave::set(key_, value);
    applied(value);
    display = updateDisplay();
    return true;
}

std::string SettingToggle::updateDisplay() { return GameSave::flag(key_) ? onLabel_ : offLabel_; }

DFJKOption::DFJKOption(std::shared_ptr<Controls> controls)
    : SettingToggle("dfjk", "DFJK", "WASD", ""), controls(std::move(controls)) {}

void DFJKOption::applied(bool value) {
    if (controls) controls->setKeyboardScheme(value ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true), true);
}

DownscrollOption::DownscrollOption(std::string description)
    : SettingToggle("downscroll", "Downscroll", "Upscroll", std::move(description)) {}

GhostTapOption::GhostTapOption(std::string description)
    : SettingToggle("ghost", "Ghost Tapping", "No Ghost Tapping", std::move(description)) {}

ResetButtonOption::ResetButtonOption(std::string description)
    : SettingToggle("resetButton", "Reset Button on", "Reset Button off", std::move(description)) {}

DistractionsAndEffectsOption::DistractionsAndEffectsOption(std::string description)
    : SettingToggle("distractions", "Distractions on", "Distractions off", std::move(description)) {}

RainbowFPSOption::RainbowFPSOption(std::string description)
    : SettingToggle("fpsRain", "FPS Rainbow on", "FPS Rainbow off", std::move(description)) {}

void RainbowFPSOption::applied(bool) { GameRoot::current().changeFPSColor(0xFFFFFFFF); }

AccuracyOption::AccuracyOption(std::string description)
    : SettingToggle("accuracyDisplay", "Accuracy on", "Accuracy off", std::move(description)) {}

NPSDisplayOption::NPSDisplayOption(std::string description)
    : SettingToggle("npsDisplay", "NPS Display on", "NPS Display off", std::move(description)) {}

SongPositionOption::SongPositionOption(std::string description)
    : SettingToggle("songPosition", "Song Position on", "Song Position off", std::move(description)) {}

CpuStrums::CpuStrums(std::string description)
    : SettingToggle("cpuStrums", "Light CPU Strums", "CPU Strums stay static", std::move(description)) {}

FPSOption::FPSOption(std::string description)
    : SettingToggle("fps", "FPS Counter on", "FPS Counter off", std::move(description)) {}

void FPSOption::applied(bool value) { GameRoot::current().toggleFPS(value); }

FlashingLightsOption::FlashingLightsOption(std::string description)
    : SettingToggle("flashing", "Flashing Lights on", "Flashing Lights off", std::move(description)) {}

BotPlay::BotPlay(std::string description)
    : SettingToggle("botplay", "BotPlay on", "BotPlay off", std::move(description)) {}

void BotPlay::applied(bool value) { vx::trace(std::string("BotPlay : ") + (value ? "true" : "false")); }

WatermarkOption::WatermarkOption(std::string description) { this->description = std::move(description); }

bool WatermarkOption::press() {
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
    GameSave::set("accuracyMod", mode.isNumber() && mode.asFloat() == 1 ? 0 : 1);
    display = updateDisplay();
    return true;
}

std::string AccuracyDOption::updateDisplay() {
    const platform::Dynamic mode = GameSave::get("accuracyMod");
    return mode.isNumber() && mode.asFloat() == 0 ? "Accuracy Mode: Accurate" : "Accuracy Mode: Complex";
}

}  // namespace game
