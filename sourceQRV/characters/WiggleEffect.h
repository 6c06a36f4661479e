#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/VxEnumNames.h"
#include "platform/runtime/Object.h"
#include "sourceQRV/characters/WiggleShader.h"

namespace game {

enum class WiggleEffectType { DREAMY, WAVY, HEAT_WAVE_HORIZONTAL, HEAT_WAVE_VERTICAL, FLAG };

}  // namespace game

// The values' names in index order, for vx::enumFromName and vx::enumToString.
template <>
struct vx::VxEnumNames<game::WiggleEffectType> {
    static constexpr const char* type = "WiggleEffectType";
    static constexpr std::array<const char*, 5> names = {"DREAMY", "WAVY", "HEAT_WAVE_HORIZONTAL",
                                                         "HEAT_WAVE_VERTICAL", "FLAG"};
};

namespace game {

// Drives one WiggleShader: each setter stores its value and pushes it into the shader's
// uniform; update advances the shader's time. Every sprite given `shader` shares it.
class WiggleEffect : public platform::Object {
public:
    WiggleEffect();
    std::string className() const override { return "WiggleEffect"; }

    std::shared_ptr<WiggleShader> shader = std::make_shared<WiggleShader>();
    WiggleEffectType effectType = WiggleEffectType::DREAMY;
    double waveSpeed = 0;
    double waveFrequency = 0;
    double waveAmplitude = 0;

    WiggleEffectType set_effectType(WiggleEffectType value);
    double set_waveSpeed(double value);
    double set_waveFrequency(double value);
    double set_waveAmplitude(double value);
    void update(double elapsed);

private:
    void setUniform(std::string_view name, double value);
};

}  // namespace game
