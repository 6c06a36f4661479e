#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gl/QuadInstances.h"

namespace platform {
namespace {

ShaderParameter attribute(const char* name, int components, std::vector<double> value) {
    return {name, components == 1 ? "float" : "vec4", ShaderValueKind::FLOAT, components, true, std::move(value), {}};
}

// An attribute whose values are given one element per quad.
ShaderParameter byQuad(const char* name, int components, std::vector<double> quadValues) {
    ShaderParameter out = attribute(name, components, {});
    out.quadValues = std::move(quadValues);
    return out;
}

// Two quads of rect 0, values given per vertex: `first` on each corner of quad 0, `second` of quad 1.
std::vector<double> perQuad(std::vector<double> first, std::vector<double> second) {
    std::vector<double> out;
    for (const auto* q : {&first, &second})
        for (int corner = 0; corner < 4; ++corner) out.insert(out.end(), q->begin(), q->end());
    return out;
}

gfx::DrawQuads twoQuads() {
    gfx::DrawQuads quads;
    quads.rects = {2, 0, 2, 1};
    quads.indices = {0, 0};
    quads.transforms = {1, 0, 0, 1, 10, 20, 0, 2, -2, 0, 5, 6};
    return quads;
}

TEST(QuadInstances, AttributesAreConstantPerQuadOrRefused) {
    struct Case {
        const char* what;
        ShaderParameter parameter;
        bool instanced;
        size_t constants, stride;
        bool bytes;
    } cases[] = {
        {"none given", attribute("alpha", 1, {}), true, 1, 32, false},
        {"one value", attribute("tint", 4, {1, 0.5, 0.25, 1}), true, 1, 32, false},
        {"shared by every corner", attribute("alpha", 1, perQuad({0.5}, {0.5})), true, 1, 32, false},
        {"whole 255ths per quad", attribute("tint", 4, perQuad({1, 0.2, 0, 1}, {0, 1, 1, 1})), true, 0, 36, true},
        {"floats per quad", attribute("alpha", 1, perQuad({0.3}, {1})), true, 0, 36, false},
        {"out of 0..1 per quad", attribute("offset", 4, perQuad({0, 0, 0, 255}, {0, 0, 0, 0})), true, 0, 48, false},
        {"differs between corners", attribute("alpha", 1, {1, 1, 1, 0.5, 1, 1, 1, 1}), false, 0, 0, false},
        {"short: missing corners are 0", attribute("alpha", 1, {1, 1, 1, 1, 1, 1}), false, 0, 0, false},
        {"given per quad, the same", byQuad("alpha", 1, {0.5, 0.5}), true, 1, 32, false},
        {"given per quad, differing", byQuad("tint", 4, {1, 0.2, 0, 1, 0, 1, 1, 1}), true, 0, 36, true},
        {"given per quad, short: the rest are 0", byQuad("alpha", 1, {0.5}), true, 0, 36, false},
    };
    for (const Case& c : cases) {
        ShaderState shader;
        shader.parameters = {c.parameter, attribute("openfl_Alpha", 1, {1, 0, 0, 0, 0, 0, 0, 0})};
        QuadInstanceLayout layout;
        ASSERT_EQ(planQuadInstances(twoQuads(), shader, layout), c.instanced) << c.what;
        if (!c.instanced) continue;
        EXPECT_EQ(layout.constants.size(), c.constants) << c.what;  // the renderer's own are not the shader's
        EXPECT_EQ(layout.stride, c.stride) << c.what;
        if (!layout.perQuad.empty()) {
            EXPECT_EQ(layout.perQuad[0].bytes, c.bytes) << c.what;
        }
    }
}

TEST(QuadInstances, RecordsHoldMatrixRowsRegionAndPerQuadValues) {
    gfx::DrawQuads quads = twoQuads();
    std::vector<double>& rects = quads.rects.edit();
    rects.insert(rects.end(), {0, 0, 1, 1});
    quads.indices = {1, -1, 0};  // the middle quad has no region
    std::vector<double>& transforms = quads.transforms.edit();
    transforms.insert(transforms.end(), {1, 0, 0, 1, 7, 8});
    ShaderState shader;
    shader.parameters = {attribute("tint", 4, {}), attribute("alpha", 1, {})};
    std::vector<double> tint = perQuad({1, 0.2, 0, 1}, {}), alpha = perQuad({0.3}, {});
    tint.resize(8 * 4), alpha.resize(8);
    tint.insert(tint.end(), 16, 1.0);  // quad 2: (1, 1, 1, 1)
    alpha.insert(alpha.end(), 4, 0.75);
    shader.parameters[0].value = tint;
    shader.parameters[1].value = alpha;

    QuadInstanceLayout layout;
    ASSERT_TRUE(planQuadInstances(quads, shader, layout));
    ASSERT_EQ(layout.stride, 32u + 4 + 4);
    std::vector<uint8_t> out(3 * layout.stride);
    ASSERT_EQ(writeQuadInstances(quads, layout, out.data()), 2u);

    struct Record {
        float rowX[3], rowY[3];
        uint16_t rect[4];
        uint8_t tint[4];
        float alpha;
    } records[2];
    static_assert(sizeof(Record) == 40);
    std::memcpy(records, out.data(), sizeof records);
    EXPECT_EQ(std::vector<float>(records[0].rowX, records[0].rowX + 3), (std::vector<float>{1, 0, 10}));
    EXPECT_EQ(std::vector<float>(records[0].rowY, records[0].rowY + 3), (std::vector<float>{0, 1, 20}));
    EXPECT_EQ(std::vector<uint16_t>(records[0].rect, records[0].rect + 4), (std::vector<uint16_t>{0, 0, 1, 1}));
    EXPECT_EQ(std::vector<uint8_t>(records[0].tint, records[0].tint + 4), (std::vector<uint8_t>{255, 51, 0, 255}));
    EXPECT_FLOAT_EQ(records[0].alpha, 0.3f);
    // Quad 2 follows quad 0 directly.
    EXPECT_EQ(std::vector<float>(records[1].rowX, records[1].rowX + 3), (std::vector<float>{1, 0, 7}));
    EXPECT_EQ(std::vector<uint16_t>(records[1].rect, records[1].rect + 4), (std::vector<uint16_t>{2, 0, 2, 1}));
    EXPECT_EQ(records[1].tint[1], 255);
    EXPECT_FLOAT_EQ(records[1].alpha, 0.75f);

    // The same values given per quad make the same records.
    shader.parameters = {byQuad("tint", 4, {1, 0.2, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1}), byQuad("alpha", 1, {0.3, 0, 0.75})};
    ASSERT_TRUE(planQuadInstances(quads, shader, layout));
    std::vector<uint8_t> again(3 * layout.stride);
    ASSERT_EQ(writeQuadInstances(quads, layout, again.data()), 2u);
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.begin() + 2 * 40),
              std::vector<uint8_t>(out.begin(), out.begin() + 2 * 40));
}

TEST(QuadInstances, RegionsOffTheTexelGridGoAsFloats) {
    ShaderState shader;
    QuadInstanceLayout layout;  // used again: nothing of an earlier batch stays
    shader.parameters = {attribute("alpha", 1, perQuad({0.3}, {1}))};
    ASSERT_TRUE(planQuadInstances(twoQuads(), shader, layout));
    shader.parameters.clear();
    for (double bad : {0.5, -1.0, 70000.0}) {
        gfx::DrawQuads quads = twoQuads();
        quads.rects.edit()[1] = bad;
        ASSERT_TRUE(planQuadInstances(quads, shader, layout));
        EXPECT_FALSE(layout.texelRects) << bad;
        EXPECT_EQ(layout.stride, 24u + 16) << bad;
        std::vector<uint8_t> out(2 * layout.stride);
        ASSERT_EQ(writeQuadInstances(quads, layout, out.data()), 2u);
        float y = 0;
        std::memcpy(&y, out.data() + 24 + sizeof(float), sizeof y);
        EXPECT_EQ(y, float(bad));
    }
}

}  // namespace
}  // namespace platform
