/*
 * Passes wave settings and time to the shader by uniform name, skipping names it lacks. Assigning
 * a public field directly bypasses the shader; use its setter.
 */
#include "sourceQRV/characters/WiggleEffect.h"

namespace game {

WiggleEffect::WiggleEffect() { setUniform("uTime", 0); }

void WiggleEffect::setUniform(std::string_view name, double value) {
    if (auto* parameter = shader->parameter(name)) parameter->value.assign(1, value);
}

WiggleEffectType WiggleEffect::set_effectType(WiggleEffectType value) {
    effectType = value;
    // Sent as the enum's index, so HEAT_WAVE_VERTICAL arrives as 3; the enum's order must match
    // the shader's constants.
    setUniform("effectType", double(static_cast<int>(value)));
    return value;
}

double WiggleEffect::set_waveSpeed(double value) {
    setUniform("uSpeed", waveSpeed = value);
    return value;
}

double WiggleEffect::set_waveFrequency(double value) {
    setUniform("uFrequency", waveFrequency = value);
    return value;
}

double WiggleEffect::set_waveAmplitude(double value) {
    setUniform("uWaveAmplitude", waveAmplitude = value);
    return value;
}

void WiggleEffect::update(double elapsed) {
    auto* time = shader->parameter("uTime");
    if (!time) return;
    // Gives the addition below an element to work on.
    if (time->value.empty()) time->value.push_back(0);
    time->value[0] += elapsed;
}

}  // namespace game
