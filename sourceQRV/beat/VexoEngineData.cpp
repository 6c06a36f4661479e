#include "sourceQRV/beat/VexoEngineData.h"

#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"

namespace game {

using platform::Dynamic;

const std::vector<std::pair<std::string, Dynamic>>& VexoEngineData::defaults() {
    static const std::vector<std::pair<std::string, Dynamic>> table = {
        {"newInput", true},       {"downscroll", false},   {"dfjk", false},        {"accuracyDisplay", true},
        {"offset", 0},            {"songPosition", false}, {"fps", false},         {"changedHit", false},
        {"changedHitX", -1},      {"changedHitY", -1},     {"fpsRain", false},     {"fpsCap", 120},
        {"scrollSpeed", 1},       {"npsDisplay", false},   {"frames", 10},         {"accuracyMod", 1},
        {"watermark", true},      {"ghost", true},         {"distractions", true}, {"flashing", true},
        {"resetButton", false},   {"botplay", false},      {"cpuStrums", false},
    };
    return table;
}

void VexoEngineData::initSave() {
    for (const auto& [key, value] : defaults()) {
        if (key == "changedHitX" || key == "changedHitY") continue;
        if (key == "changedHit") {
            if (!GameSave::has(key)) {
                GameSave::set("changedHitX", -1);
                GameSave::set("changedHitY", -1);
                GameSave::set("changedHit", false);
            }
            continue;
        }
        if (!GameSave::has(key)) GameSave::set(key, value);
        if (key == "fpsCap") {
            // Out of range (or not a number at all): back to the default.
            double cap = GameSave::get(key).asFloat();
            if (!(cap >= 60 && cap <= 285)) GameSave::set(key, 120);
        }
    }
    Conductor::recalculateTimings();
    GameRoot::current().watermarks = GameSave::flag("watermark");
    GameRoot::current().setFPSCap(GameSave::get("fpsCap").asFloat());
}

}  // namespace game
