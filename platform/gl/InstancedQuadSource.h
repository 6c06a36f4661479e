#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Per-quad inputs of an instanced quads program: rows (a, c, tx) and (b, d, ty) of the
// quad's matrix, its texture region (x, y, width, height) in texels, and the texture's size.
inline constexpr const char* kQuadRowXAttribute = "vexo_QuadRowX";
inline constexpr const char* kQuadRowYAttribute = "vexo_QuadRowY";
inline constexpr const char* kQuadRectAttribute = "vexo_QuadRect";
inline constexpr const char* kQuadTextureSizeUniform = "vexo_QuadTextureSize";

// The ES2-style vertex source made to draw quads from one record per quad: openfl_Position
// and openfl_TextureCoord become globals that a new main fills from the per-quad inputs
// and the corner (gl_VertexID's low two bits, 0..3: top left, top right, bottom right,
// bottom left; the record is repeated for each of a quad's four vertices) before
// running the source's own main, so the source's varyings and openfl_ names stay as they
// were. Empty when the source cannot be rewritten safely (no plain openfl_Position
// attribute, conditional compilation, names of ours already taken).
std::optional<std::string> instancedQuadSource(std::string_view vertexSource);

}  // namespace platform
