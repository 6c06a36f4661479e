#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Inputs of a quads program per corner: its place on the stage, its texel in the
// texture, and the texture's size.
inline constexpr const char* kQuadPositionAttribute = "vexo_QuadPosition";
inline constexpr const char* kQuadTexelAttribute = "vexo_QuadTexel";
inline constexpr const char* kQuadTextureSizeUniform = "vexo_QuadTextureSize";

// The ES2-style vertex source made to draw quads from compact corner records:
// openfl_Position and openfl_TextureCoord become globals that a new main fills from the
// corner's inputs before running the source's own main, so the source's varyings and
// openfl_ names stay as they were. Empty when the source cannot be rewritten safely (no
// plain openfl_Position attribute, conditional compilation, names of ours already taken).
std::optional<std::string> instancedQuadSource(std::string_view vertexSource);

}  // namespace platform
