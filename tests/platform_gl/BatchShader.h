#pragma once
// The engine's default batch shader, as the camera batches draw through it.
#include <string>

#include "engine/graphics/VxGraphicsShader.h"
namespace platform::test {

inline const std::string& kBatchVertex = vx::VxGraphicsShader::defaultVertexSource;
inline const std::string& kBatchFragment = vx::VxGraphicsShader::defaultFragmentSource;

}  // namespace platform::test
