#pragma once
#include <string>
#include <string_view>

namespace platform {

enum class ShaderStage { VERTEX, FRAGMENT };

// Turns an ES2-style source (attribute, varying, gl_FragColor, texture2D) into
// "#version 330 core". A #version line of the source is dropped.
std::string toGlsl330(std::string_view source, ShaderStage stage);

// The source with its comments blanked out, line breaks kept.
std::string withoutComments(std::string_view source);

// Name the fragment output gets in place of gl_FragColor.
inline constexpr const char* kFragmentOutput = "vexo_FragColor";

}  // namespace platform
