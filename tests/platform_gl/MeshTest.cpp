/*
 * Checks the vertex arrays built on the CPU for quad batches and triangle lists. quadsMesh()
 * places four corners per quad, skips quads without a rect and stores shader attributes either
 * once or per vertex; trianglesMesh() filters indices, finds texture coordinates and culls by
 * winding. Expected values are written out in full, so the order of corners and indices is part of
 * what is fixed here.
 */
#include <gtest/gtest.h>


#include "platform/bitmap/BitmapData.h"
#include "platform/gl/Mesh.h"

namespace platform {
namespace {

// Narrows to float as the mesh does, so that values can be compared exactly.
std::vector<float> floats(std::initializer_list<double> values) { return {values.begin(), values.end()}; }

// Two quads of one 1x1 rect, the second moved to (5, 5).
gfx::DrawQuads twoQuadsOfOneRect() {
    gfx::DrawQuads quads;
    quads.rects = {0, 0, 1, 1};
    quads.indices = {0, 0};
    quads.transforms = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 5, 5};
    return quads;
}

TEST(QuadsMesh, PlacesCornersAndSkipsQuadsWithoutARect) {
    // Only rect 0 exists, so index 3 is past the end and -1 is before the start. The last
    // transform is a quarter turn that maps (x, y) to (5 - y, 5 + x).
    gfx::DrawQuads quads;
    quads.rects = {2, 0, 2, 1};
    quads.indices = {0, 3, -1, 0};
    quads.transforms = {1, 0, 0, 1, 10, 20, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, -1, 0, 5, 5};
    ShaderState shader;
    ShaderParameter alpha{"alpha", "float", ShaderValueKind::FLOAT, 1, true, {}, {}};
    for (int v = 0; v < 16; ++v) alpha.value.push_back(v);  // 4 quads x 4 vertices
    alpha.value.resize(14);                                 // the last quad lacks two values
    ShaderParameter tint{"tint", "vec4", ShaderValueKind::FLOAT, 4, true, {1, 0.5, 0.25, 1}, {}};
    ShaderParameter own{"openfl_Alpha", "float", ShaderValueKind::FLOAT, 1, true, {7}, {}};
    shader.parameters = {alpha, tint, own};

    // The rect's origin picks the texels and only its size sets the place: in a 4 x 2 bitmap, x
    // 2..4 becomes 0.5..1 and y 0..1 becomes 0..0.5, while the first corner lands on (10, 20)
    // itself.
    Mesh mesh = quadsMesh(quads, shader, 4, 2);
    ASSERT_EQ(mesh.vertexCount, 8u);  // quads 1 and 2 refer to no rect
    // Two triangles per quad sharing a diagonal. Vertices are numbered by the quads kept, so quad
    // 3 starts at 4.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(mesh.attribute(kPositionAttribute)->values,
              floats({10, 20, 12, 20, 12, 21, 10, 21, 5, 5, 5, 7, 4, 7, 4, 5}));
    EXPECT_EQ(mesh.attribute(kTextureCoordAttribute)->values,
              floats({0.5, 0, 1, 0, 1, 0.5, 0.5, 0.5, 0.5, 0, 1, 0, 1, 0.5, 0.5, 0.5}));
    // Per-vertex values of quads 0 and 3; missing ones are 0.
    EXPECT_EQ(mesh.attribute("alpha")->values, floats({0, 1, 2, 3, 12, 13, 0, 0}));
    EXPECT_TRUE(mesh.attribute("tint")->constant());
    EXPECT_EQ(mesh.attribute("openfl_Alpha"), nullptr);  // the renderer's own
}

// A value every vertex shares, or no value at all, is sent once instead of per vertex.
TEST(QuadsMesh, SharedAndMissingAttributeValuesAreSentOnce) {
    const gfx::DrawQuads quads = twoQuadsOfOneRect();
    struct Case {
        std::vector<double> value;
        int components;
        bool constant;
        // One element when constant, otherwise one per vertex, here 8.
        std::vector<float> values;
    } cases[] = {
        {std::vector<double>(8, 0.5), 1, true, {0.5}},
        {{}, 4, true, {0, 0, 0, 0}},
        {{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}, 2, true, {1, 2}},
        {{1, 1, 1, 1, 1, 1, 1, 0.5}, 1, false, {1, 1, 1, 1, 1, 1, 1, 0.5}},
        {{1, 1, 1, 1, 1, 1}, 1, false, {1, 1, 1, 1, 1, 1, 0, 0}},  // short: the rest are 0
    };
    // In the short case six ones for eight vertices leave two zeros at the end, so the value no
    // longer counts as shared.
    for (const Case& c : cases) {
        ShaderState shader;
        shader.parameters = {{"alpha", "float", ShaderValueKind::FLOAT, c.components, true, c.value, {}}};
        Mesh mesh = quadsMesh(quads, shader, 1, 1);
        const MeshAttribute* alpha = mesh.attribute("alpha");
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->constant(), c.constant) << c.value.size();
        EXPECT_EQ(alpha->values, c.values) << c.value.size();
        EXPECT_TRUE(mesh.quadIndices);
    }
}

TEST(QuadsMesh, ValuesGivenPerQuadGoOnItsFourCorners) {
    const gfx::DrawQuads quads = twoQuadsOfOneRect();
    struct Case {
        // One element per quad, copied to its four corners. The per-vertex value is 7 throughout,
        // so reading the wrong list would show at once.
        std::vector<double> quadValues;
        bool constant;
        std::vector<float> values;
    } cases[] = {
        {{0.5, 0.25}, false, {0.5, 0.5, 0.5, 0.5, 0.25, 0.25, 0.25, 0.25}},
        {{0.5, 0.5}, true, {0.5}},
        {{0.5}, false, {0.5, 0.5, 0.5, 0.5, 0, 0, 0, 0}},  // short: the rest are 0
    };
    for (const Case& c : cases) {
        ShaderState shader;
        // Read instead of the per-vertex value.
        shader.parameters = {{"alpha", "float", ShaderValueKind::FLOAT, 1, true, std::vector<double>(8, 7), c.quadValues}};
        Mesh mesh = quadsMesh(quads, shader, 1, 1);
        const MeshAttribute* alpha = mesh.attribute("alpha");
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(alpha->constant(), c.constant) << c.quadValues.size();
        EXPECT_EQ(alpha->values, c.values) << c.quadValues.size();
    }
}

// A value shorter than one element, in a batch whose quads all lack a rect, is not read past its end.
TEST(QuadsMesh, ShortValueWithoutQuadsIsNotOverread) {
    gfx::DrawQuads quads;
    // There are no rects at all, so the batch's only quad is dropped.
    quads.indices = {3};
    quads.transforms = {1, 0, 0, 1, 0, 0};
    ShaderState shader;
    // Two numbers for a vec4: taking one whole element as the shared value would read two past the
    // end.
    shader.parameters = {{"tint", "vec4", ShaderValueKind::FLOAT, 4, true, {0.5, 0.25}, {}}};
    Mesh mesh = quadsMesh(quads, shader, 1, 1);
    EXPECT_EQ(mesh.vertexCount, 0u);
    EXPECT_TRUE(mesh.attribute("tint")->values.empty());
}

TEST(TrianglesMesh, DropsBadIndicesAndReadsUvtStrides) {
    gfx::DrawTriangles triangles;
    triangles.vertices = {0, 0, 10, 0, 0, 10};
    // Only the first triple is good: the second names vertex 3 of three, the third has -1, and the
    // last two indices make no triangle.
    triangles.indices = {0, 1, 2, 0, 1, 3, -1, 0, 1, 2, 1};
    // Nine numbers for three vertices mean three per vertex, of which the third is left out of the
    // coordinates.
    triangles.uvtData = {0, 0, 1, 1, 0, 1, 0, 1, 1};
    gfx::BeginBitmapFill fill;
    Mesh mesh = trianglesMesh(triangles, fill, Matrix{});
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.attribute(kTextureCoordAttribute)->values, floats({0, 0, 1, 0, 0, 1}));

    // Without uvt data the fill matrix maps the bitmap onto the shape.
    triangles.uvtData.clear();
    triangles.indices.clear();
    // Scaled by 2, the 5 x 5 bitmap covers 10 x 10 units, so the corner at x = 10 gets u = 1.
    fill.bitmap = BitmapData::create(5, 5);
    Matrix scale{2, 0, 0, 2, 0, 0};
    fill.matrix = scale;
    mesh = trianglesMesh(triangles, fill, Matrix{});
    EXPECT_EQ(mesh.attribute(kTextureCoordAttribute)->values, floats({0, 0, 1, 0, 0, 1}));
}

TEST(TrianglesMesh, CullsByScreenWinding) {
    gfx::DrawTriangles triangles;
    // The edges (10, 0) and (0, 10) have cross product 100. Mirroring x makes it -100, which is
    // why the last case below survives POSITIVE culling. Without indices the vertices are taken in
    // threes.
    triangles.vertices = {0, 0, 10, 0, 0, 10};  // clockwise on screen (y down)
    gfx::BeginBitmapFill fill;
    struct Case {
        TriangleCulling culling;
        Matrix toScreen;
        bool kept;
    };
    const Case cases[] = {
        {TriangleCulling::NONE, {}, true},
        {TriangleCulling::POSITIVE, {}, false},
        {TriangleCulling::NEGATIVE, {}, true},
        {TriangleCulling::POSITIVE, {-1, 0, 0, 1, 0, 0}, true},  // mirrored
    };
    for (const Case& c : cases) {
        triangles.culling = c.culling;
        EXPECT_EQ(trianglesMesh(triangles, fill, c.toScreen).indices.size(), c.kept ? 3u : 0u) << int(c.culling);
    }
}

}  // namespace
}  // namespace platform
