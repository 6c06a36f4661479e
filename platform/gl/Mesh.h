#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Shader.h"

namespace platform {

// One vertex attribute of a mesh: `components` floats per vertex, or exactly
// `components` floats for a value shared by every vertex.
struct MeshAttribute {
    std::string name;
    int components = 1;
    std::vector<float> values;

    bool constant() const { return values.size() == size_t(components); }
};

// Indexed triangles ready for one draw call. Positions are in the content space
// of the drawing object.
struct Mesh {
    size_t vertexCount = 0;
    std::vector<MeshAttribute> attributes;
    std::vector<uint32_t> indices;
    // The indices are quads' corners 0 1 2 2 3 0, 4 vertices per quad, in order.
    bool quadIndices = false;

    const MeshAttribute* attribute(const std::string& name) const;
};

// Attribute names the renderer fills for every textured draw.
inline constexpr const char* kPositionAttribute = "openfl_Position";
inline constexpr const char* kTextureCoordAttribute = "openfl_TextureCoord";
inline constexpr const char* kAlphaAttribute = "openfl_Alpha";
inline constexpr const char* kColorMultiplierAttribute = "openfl_ColorMultiplier";
inline constexpr const char* kColorOffsetAttribute = "openfl_ColorOffset";

// Whether a colour transform changes colours beyond alpha (openfl_HasColorTransform).
bool changesColour(const ColorTransform& ct);

// A value every vertex of a draw reads for `name`; components it lacks are (0, 0, 0, 1).
struct ConstantAttribute {
    std::string_view name;
    std::array<float, 4> value{0, 0, 0, 1};
};

// The owner's alpha and colour transform as the constant openfl_ attributes.
std::array<ConstantAttribute, 3> ownerAttributes(double alpha, const ColorTransform& ct);
void addOwnerAttributes(Mesh& mesh, double alpha, const ColorTransform& ct);

// Quads of a shader fill: quad q's region (x, y, w, h) of a texture of
// textureWidth x textureHeight, its corners (0,0) (w,0) (w,h) (0,h) placed by
// its matrix. Quads whose rect index is out of range are left out. Per-vertex
// attributes of the shader take 4 elements per quad (quad q's at 4q); an
// attribute value of one element serves every vertex, missing ones are 0.
Mesh quadsMesh(const gfx::DrawQuads& quads, const ShaderState& shader, int textureWidth, int textureHeight);

// Triangles of a bitmap fill. Texture coordinates come from uvtData (u, v or
// u, v, t per vertex) or else from the fill matrix. Triangles with an index
// out of range, and culled ones (winding judged through `toScreen`), are left out.
Mesh trianglesMesh(const gfx::DrawTriangles& triangles, const gfx::BeginBitmapFill& fill, const Matrix& toScreen);

// A rectangle (x, y, w, h) textured with the whole texture.
Mesh rectMesh(double x, double y, double width, double height);

}  // namespace platform
