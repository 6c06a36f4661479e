/*
 * Holds the saved settings to one table that gives each key its default, its kind and its range.
 * initSave walks the table in order, fills in absent keys, resets refused values with a message to
 * the player, and then passes the results on to the beat clock and the game root. checked applies
 * the same test when a single key is read, but returns the default without writing to the save or
 * telling the player.
 */
#include "sourceQRV/beat/VexoEngineData.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"

namespace game {

using platform::Dynamic;

namespace {

enum class Kind { Flag, Number, Whole };

// What one key may hold: a flag, or a number (a whole one for Whole) from `min` to `max`.
struct Setting {
    const char* key;
    Dynamic fallback;
    Kind kind = Kind::Flag;
    // Both ends are inclusive; holds ignores them for a Flag.
    double min = 0;
    double max = 0;
};

// changedHit stands ahead of its two coordinates: when it is absent they are reset to -1 before
// their own range check, so a stale coordinate brings no message.
const std::vector<Setting>& settings() {
    static const std::vector<Setting> table = {
        {"newInput", true},
        {"downscroll", false},
        {"dfjk", false},
        {"accuracyDisplay", true},
        {"offset", 0, Kind::Number, -10000, 10000},
        {"songPosition", false},
        {"fps", false},
        {"changedHit", false},
        {"changedHitX", -1, Kind::Number, -10000, 10000},
        {"changedHitY", -1, Kind::Number, -10000, 10000},
        {"fpsRain", false},
        {"fpsCap", 120, Kind::Number, 60, 285},
        {"scrollSpeed", 1, Kind::Number, 1, 10},
        {"npsDisplay", false},
        {"frames", 10, Kind::Number, 1, 20},
        {"accuracyMod", 1, Kind::Whole, 0, 1},
        {"watermark", true},
        {"ghost", true},
        {"distractions", true},
        {"flashing", true},
        {"resetButton", false},
        {"botplay", false},
        {"cpuStrums", false},
    };
    return table;
}

const Setting* settingOf(std::string_view key) {
    for (const Setting& setting : settings())
        if (key == setting.key) return &setting;
    return nullptr;
}

// For accuracyMod, 0.5 is refused because it is not whole and 2 because it is above 1. NaN fails
// the comparisons of both numeric kinds.
bool holds(const Setting& setting, const Dynamic& value) {
    if (setting.kind == Kind::Flag) return value.isBool();
    if (!value.isNumber()) return false;
    const double number = value.asFloat();
    if (setting.kind == Kind::Whole && number != std::floor(number)) return false;
    return number >= setting.min && number <= setting.max;
}

// Why `value` is refused, e.g. "is -3, not a whole number from 1 to 20".
std::string refusal(const Setting& setting, const Dynamic& value) {
    if (setting.kind == Kind::Flag) return "is not true or false";
    const std::string shown = value.isNumber() ? "is " + platform::numberText(value.asFloat()) + ", not" : "is not";
    return shown + (setting.kind == Kind::Whole ? " a whole number from " : " a number from ") +
           platform::numberText(setting.min) + " to " + platform::numberText(setting.max);
}

std::string valueText(const Dynamic& value) {
    return value.isBool() ? (value.asBool() ? "true" : "false") : platform::numberText(value.asFloat());
}

// A present value the key may not hold goes back to the default.
void holdToRange(const Setting& setting) {
    const Dynamic value = GameSave::get(setting.key);
    if (value.isNull() || holds(setting, value)) return;
    vx::tellPlayer("Setting \"" + std::string(setting.key) + "\" in " + GameSave::source() + " " +
                   refusal(setting, value) + ": it is " + valueText(setting.fallback) + " again");
    // The default is used, not the nearest bound: a stored fpsCap of 300 becomes 120, not 285.
    GameSave::set(setting.key, setting.fallback);
}

}  // namespace

const std::vector<std::pair<std::string, Dynamic>>& VexoEngineData::defaults() {
    static const std::vector<std::pair<std::string, Dynamic>> table = [] {
        std::vector<std::pair<std::string, Dynamic>> pairs;
        for (const Setting& setting : settings()) pairs.emplace_back(setting.key, setting.fallback);
        return pairs;
    }();
    return table;
}

Dynamic VexoEngineData::checked(std::string_view key) {
    const Setting* setting = settingOf(key);
    // A key outside the table has no rule to break, so its stored value passes through untested.
    if (!setting) return GameSave::get(key);
    const Dynamic value = GameSave::get(key);
    return holds(*setting, value) ? value : setting->fallback;
}

void VexoEngineData::initSave() {
    for (const Setting& setting : settings()) {
        const std::string key = setting.key;
        // An absent coordinate is not filled in here. The changedHit branch below writes both
        // together; apart from that they are only held to their range.
        if (key == "changedHitX" || key == "changedHitY") {
            holdToRange(setting);
            continue;
        }
        if (key == "changedHit" && !GameSave::has(key)) {
            GameSave::set("changedHitX", -1);
            GameSave::set("changedHitY", -1);
        }
        if (!GameSave::has(key)) GameSave::set(key, setting.fallback);
        holdToRange(setting);
    }
    // These steps follow the loop so that they work from filled-in defaults and values already
    // brought into range.
    Conductor::recalculateTimings();
    GameRoot::current().watermarks = GameSave::flag("watermark");
    GameRoot::current().setFPSCap(GameSave::get("fpsCap").asFloat());
}

}  // namespace game
