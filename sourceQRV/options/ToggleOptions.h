#pragma once
#include <memory>
#include <string>

#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/options/Option.h"

namespace game {

// An entry on one stored boolean: accept flips it and the label shows it.
class SettingToggle : public Option {
public:
    SettingToggle(std::string key, std::string onLabel, std::string offLabel, std::string description);
    bool press() override;
    std::string updateDisplay() override;

protected:
    // Runs after the new value is stored.
    virtual void applied(bool /*value*/) {}

private:
    std::string key_, onLabel_, offLabel_;
};

// The key layout: DFJK when on, WASD when off, applied to the controls at once.
class DFJKOption : public SettingToggle {
public:
    explicit DFJKOption(std::shared_ptr<Controls> controls);
    std::shared_ptr<Controls> controls;

protected:
    void applied(bool value) override;
};

class DownscrollOption : public SettingToggle {
public:
    explicit DownscrollOption(std::string description);
};

class GhostTapOption : public SettingToggle {
public:
    explicit GhostTapOption(std::string description);
};

class ResetButtonOption : public SettingToggle {
public:
    explicit ResetButtonOption(std::string description);
};

class DistractionsAndEffectsOption : public SettingToggle {
public:
    explicit DistractionsAndEffectsOption(std::string description);
};

// Either way it turns, the counter's colour goes back to white; the screens cycle it.
class RainbowFPSOption : public SettingToggle {
public:
    explicit RainbowFPSOption(std::string description);

protected:
    void applied(bool value) override;
};

class AccuracyOption : public SettingToggle {
public:
    explicit AccuracyOption(std::string description);
};

class NPSDisplayOption : public SettingToggle {
public:
    explicit NPSDisplayOption(std::string description);
};

class SongPositionOption : public SettingToggle {
public:
    explicit SongPositionOption(std::string description);
};

class CpuStrums : public SettingToggle {
public:
    explicit CpuStrums(std::string description);
};

// Shows or hides the frame-rate counter at once.
class FPSOption : public SettingToggle {
public:
    explicit FPSOption(std::string description);

protected:
    void applied(bool value) override;
};

class FlashingLightsOption : public SettingToggle {
public:
    explicit FlashingLightsOption(std::string description);
};

class BotPlay : public SettingToggle {
public:
    explicit BotPlay(std::string description);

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
