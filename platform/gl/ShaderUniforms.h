#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/GlProgram.h"
#include "platform/graphics/Shader.h"

namespace platform {

// Uploads a uniform parameter to the program in use: its whole declared array,
// values it lacks as 0. Attributes, the renderer's own openfl_ names and names
// the program does not use are skipped.
void uploadUniform(GlProgram& program, const ShaderParameter& parameter);

// The renderer's own flag uniform: whether the draw's colour transform changes colours.
inline constexpr const char* kHasColorTransformUniform = "openfl_HasColorTransform";

// The values a draw gives `flags` (FlagConstants.h), bit i for flags[i]: the own colour
// transform flag, the uniform parameters uploaded, and false (as never set) for the rest.
uint32_t flagValues(const std::vector<std::string>& flags, const std::vector<ShaderParameter>& parameters,
                    bool colourTransform);

}  // namespace platform
