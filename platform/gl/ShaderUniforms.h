#pragma once
#include "platform/gl/GlProgram.h"
#include "platform/graphics/Shader.h"

namespace platform {

// Uploads a uniform parameter to the program in use: its whole declared array,
// values it lacks as 0. Attributes, the renderer's own openfl_ names and names
// the program does not use are skipped.
void uploadUniform(GlProgram& program, const ShaderParameter& parameter);

}  // namespace platform
