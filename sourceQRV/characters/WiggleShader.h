#pragma once
#include <string>

#include "engine/graphics/VxGraphicsShader.h"
#include "platform/runtime/Object.h"

namespace game {

// A batch shader that moves each texture lookup along a sine wave in one of five
// patterns; the sample is drawn as it is, without the sprite's alpha or colour transform.
// Uniforms: "uTime", "effectType", "uSpeed", "uFrequency", "uWaveAmplitude".
class WiggleShader : public vx::VxGraphicsShader, public platform::Object {
public:
    // The batch shader's fragment declarations and the wave; built on first use, after
    // the batch shader's own sources.
    static const std::string& fragmentSource();

    WiggleShader() : vx::VxGraphicsShader(defaultVertexSource, fragmentSource()) {}
    std::string className() const override { return "WiggleShader"; }
};

}  // namespace game
