/*
 * Builds the vertex and index data of draws on the CPU, without calling GL. quadsMesh,
 * trianglesMesh and rectMesh each give a mesh with positions and texture coordinates; quadsMesh
 * also adds the shader's own attributes for the quads it kept, and addOwnerAttributes can append
 * alpha and colour values. An attribute holding just one element counts as constant, and the
 * helpers here shrink values to that form where they can.
 */
#include "platform/gl/Mesh.h"

#include <algorithm>

#include "platform/bitmap/BitmapData.h"

namespace platform {
namespace {

// Must stay the order bindQuadIndices writes, since a mesh marked quadIndices is drawn with that
// buffer instead of its own indices.
constexpr uint32_t kQuadCorners[6] = {0, 1, 2, 2, 3, 0};

// rfind from position 0 can match only at the start, so this is a prefix test.
bool isOwnAttribute(const std::string& name) { return name.rfind("openfl_", 0) == 0; }

void addQuadIndices(Mesh& mesh, uint32_t first) {
    for (uint32_t corner : kQuadCorners) mesh.indices.push_back(first + corner);
}

// Whether every kept quad's vertices carry the first vertex's value in full.
bool sameForEveryVertex(const std::vector<double>& value, size_t width, const std::vector<size_t>& keptQuads) {
    // The comparison is with the start of the whole array, not with the first kept quad, because
    // shaderAttribute copies that start when this returns true.
    for (size_t q : keptQuads) {
        // A quad the array does not fully cover rules out sharing, since its missing elements must
        // read as 0.
        if ((q + 1) * 4 * width > value.size()) return false;
        for (size_t i = q * 4 * width; i < (q + 1) * 4 * width; ++i)
            if (value[i] != value[i % width]) return false;
    }
    return true;
}

// Values given per quad as per vertex: each quad's element on its four corners.
std::vector<double> onCorners(const SharedArray<double>& quadValues, size_t width) {
    std::vector<double> out;
    // With width 2, {a, b, c, d} becomes a b four times, then c d four times. Quads keep their
    // original numbers, so quad q starts at element 4q, as in per-vertex values. A short last
    // element is filled with 0.
    for (size_t first = 0; first < quadValues.size(); first += width)
        for (int corner = 0; corner < 4; ++corner)
            for (size_t c = first; c < first + width; ++c) out.push_back(c < quadValues.size() ? quadValues[c] : 0.0);
    return out;
}

// Values of a shader attribute for the kept quads, 4 vertices each. A value shared by
// every vertex (or none at all: zeros) is kept once.
MeshAttribute shaderAttribute(const ShaderParameter& parameter, const std::vector<size_t>& keptQuads) {
    // At least one component, so the width is never 0 as a divisor or a step.
    MeshAttribute out{parameter.name, std::max(parameter.components, 1), {}};
    size_t width = size_t(out.components);
    std::vector<double> corners;
    if (!parameter.quadValues.empty()) corners = onCorners(parameter.quadValues, width);
    // Per-quad values take precedence over per-vertex ones when both are present.
    const std::vector<double>& value = parameter.quadValues.empty() ? parameter.value : corners;
    if (value.empty()) {
        out.values.assign(width, 0.0f);
        return out;
    }
    if (value.size() == width || (value.size() > width && sameForEveryVertex(value, width, keptQuads))) {
        out.values.assign(value.begin(), value.begin() + long(width));
        return out;
    }
    out.values.reserve(keptQuads.size() * 4 * width);
    // Reads by the original quad number but writes without gaps, in step with the positions. With
    // quads 0 and 2 kept and width 1, elements 0 to 3 and 8 to 11 are copied.
    for (size_t q : keptQuads)
        for (size_t i = q * 4 * width; i < (q + 1) * 4 * width; ++i)
            out.values.push_back(i < value.size() ? float(value[i]) : 0.0f);
    return out;
}

}  // namespace

// The first attribute of that name wins. The pointer goes into the mesh's vector and is invalid
// once attributes are added.
const MeshAttribute* Mesh::attribute(const std::string& name) const {
    for (const MeshAttribute& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

bool changesColour(const ColorTransform& ct) { return ct.hasRGBMultiplier() || ct.hasRGBAOffset(); }

// The multiplier's fourth component is fixed at 1: the transform's alpha multiplier is not read
// here, so it only has an effect if `alpha` already includes it.
std::array<ConstantAttribute, 3> ownerAttributes(double alpha, const ColorTransform& ct) {
    return {{{kAlphaAttribute, {float(alpha), 0, 0, 1}},
             {kColorMultiplierAttribute,
              {float(ct.redMultiplier), float(ct.greenMultiplier), float(ct.blueMultiplier), 1.0f}},
             {kColorOffsetAttribute,
              {float(ct.redOffset), float(ct.greenOffset), float(ct.blueOffset), float(ct.alphaOffset)}}}};
}

void addOwnerAttributes(Mesh& mesh, double alpha, const ColorTransform& ct) {
    // Four components with exactly four values make each of these constant, whatever the vertex
    // count.
    for (const ConstantAttribute& c : ownerAttributes(alpha, ct))
        mesh.attributes.push_back({std::string(c.name), 4, {c.value.begin(), c.value.end()}});
}

Mesh quadsMesh(const gfx::DrawQuads& quads, const ShaderState& shader, int textureWidth, int textureHeight) {
    Mesh mesh;
    MeshAttribute position{kPositionAttribute, 2, {}};
    MeshAttribute uv{kTextureCoordAttribute, 2, {}};
    std::vector<size_t> kept;
    // A size of 0 is raised to 1, so the divisions below stay finite.
    double tw = std::max(textureWidth, 1), th = std::max(textureHeight, 1);
    size_t count = quads.count();
    position.values.reserve(count * 8);
    uv.values.reserve(count * 8);
    mesh.indices.reserve(count * 6);
    kept.reserve(count);
    for (size_t q = 0; q < count; ++q) {
        const double* r = quads.rect(q);
        // A skipped quad leaves no gap: vertices and indices go on from the last kept one, and
        // `kept` remembers the original numbers for the shader's attributes.
        if (!r) continue;
        const double* m = quads.transform(q);
        const double corners[4][2] = {{0, 0}, {r[2], 0}, {r[2], r[3]}, {0, r[3]}};
        for (const auto& c : corners) {
            // m holds the matrix as a, b, c, d, tx, ty, so x is a*x + c*y + tx and y is b*x + d*y
            // + ty.
            position.values.push_back(float(m[0] * c[0] + m[2] * c[1] + m[4]));
            position.values.push_back(float(m[1] * c[0] + m[3] * c[1] + m[5]));
            // A region at x 16, 16 wide, in a texture 64 wide runs from 0.25 to 0.5.
            uv.values.push_back(float((r[0] + c[0]) / tw));
            uv.values.push_back(float((r[1] + c[1]) / th));
        }
        // Must run before the push below, while kept.size() is still this quad's own place in the
        // mesh.
        addQuadIndices(mesh, uint32_t(kept.size() * 4));
        kept.push_back(q);
    }
    mesh.vertexCount = kept.size() * 4;
    mesh.quadIndices = true;
    mesh.attributes.push_back(std::move(position));
    mesh.attributes.push_back(std::move(uv));
    // The openfl_ names are left out because the renderer supplies those itself.
    for (const ShaderParameter& parameter : shader.parameters)
        if (parameter.isAttribute && !isOwnAttribute(parameter.name))
            mesh.attributes.push_back(shaderAttribute(parameter, kept));
    return mesh;
}

Mesh trianglesMesh(const gfx::DrawTriangles& triangles, const gfx::BeginBitmapFill& fill, const Matrix& toScreen) {
    Mesh mesh;
    // An odd trailing coordinate is dropped by the integer division.
    size_t vertexCount = triangles.vertices.size() / 2;
    MeshAttribute position{kPositionAttribute, 2, {}};
    MeshAttribute uv{kTextureCoordAttribute, 2, {}};
    position.values.assign(triangles.vertices.begin(), triangles.vertices.begin() + vertexCount * 2);

    // For 4 vertices, 12 values are read as u, v, t, 8 to 11 as u, v, and fewer fall back to the
    // fill matrix. The t value is skipped, not used.
    size_t stride = triangles.uvtData.size() >= vertexCount * 3 && vertexCount > 0 ? 3 : 2;
    bool fromUvt = triangles.uvtData.size() >= vertexCount * stride && vertexCount > 0;
    Matrix toTexture = fill.matrix.value_or(Matrix{});
    // The fill matrix takes bitmap pixels to content space; its inverse takes a vertex back to a
    // pixel, which the bitmap's size then scales to 0 to 1.
    toTexture.invert();
    double bw = fill.bitmap ? std::max(fill.bitmap->width(), 1) : 1;
    double bh = fill.bitmap ? std::max(fill.bitmap->height(), 1) : 1;
    for (size_t v = 0; v < vertexCount; ++v) {
        double x = triangles.vertices[v * 2], y = triangles.vertices[v * 2 + 1];
        if (fromUvt) {
            uv.values.push_back(float(triangles.uvtData[v * stride]));
            uv.values.push_back(float(triangles.uvtData[v * stride + 1]));
        } else {
            uv.values.push_back(float(toTexture.transformX(x, y) / bw));
            uv.values.push_back(float(toTexture.transformY(x, y) / bh));
        }
    }

    // Without indices the vertices are taken in threes. The signed type lets a negative index be
    // seen and rejected below.
    auto index = [&](size_t i) -> long { return triangles.indices.empty() ? long(i) : long(triangles.indices[i]); };
    size_t indexCount = triangles.indices.empty() ? vertexCount : triangles.indices.size();
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        long i0 = index(t), i1 = index(t + 1), i2 = index(t + 2);
        auto bad = [&](long i) { return i < 0 || size_t(i) >= vertexCount; };
        if (bad(i0) || bad(i1) || bad(i2)) continue;
        if (triangles.culling != TriangleCulling::NONE) {
            auto px = [&](long i) { return toScreen.transformX(position.values[i * 2], position.values[i * 2 + 1]); };
            auto py = [&](long i) { return toScreen.transformY(position.values[i * 2], position.values[i * 2 + 1]); };
            // Twice the signed area after the transform, positive for (0,0) (1,0) (0,1). A
            // mirroring `toScreen` flips the sign, and with it which side is culled.
            double area = (px(i1) - px(i0)) * (py(i2) - py(i0)) - (px(i2) - px(i0)) * (py(i1) - py(i0));
            // POSITIVE drops areas above 0; the other culling mode drops the rest, including
            // triangles of no area.
            if ((triangles.culling == TriangleCulling::POSITIVE) == (area > 0)) continue;
        }
        mesh.indices.insert(mesh.indices.end(), {uint32_t(i0), uint32_t(i1), uint32_t(i2)});
    }
    // All vertices stay, even those only dropped triangles used, so the original indices remain
    // right.
    mesh.vertexCount = vertexCount;
    mesh.attributes.push_back(std::move(position));
    mesh.attributes.push_back(std::move(uv));
    return mesh;
}

// Corners go round in the same order as in quadsMesh, so the shared quad indices fit.
Mesh rectMesh(double x, double y, double width, double height) {
    Mesh mesh;
    mesh.vertexCount = 4;
    mesh.quadIndices = true;
    mesh.attributes.push_back({kPositionAttribute, 2,
                               {float(x), float(y), float(x + width), float(y), float(x + width), float(y + height),
                                float(x), float(y + height)}});
    mesh.attributes.push_back({kTextureCoordAttribute, 2, {0, 0, 1, 0, 1, 1, 0, 1}});
    addQuadIndices(mesh, 0);
    return mesh;
}

}  // namespace platform
