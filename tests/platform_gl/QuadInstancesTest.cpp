/*
 * Checks the packing of quad batches into one vertex record per corner. planQuadInstances()
 * decides which attributes are constant and which go into each record, as bytes or floats, or
 * refuses the batch; writeQuadInstances() then fills a buffer by that layout and returns the
 * number of quads written. The plan must come first and be made for the same quads, as its stride
 * sizes the buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gl/QuadInstances.h"

namespace platform {
namespace {

// Types are named only for one and four components, so other counts would get a type that does not
// match.
ShaderParameter attribute(const char* name, int components, std::vector<double> value) {
    return {name, components == 1 ? "float" : "vec4", ShaderValueKind::FLOAT, components, true, std::move(value), {}};
}

// An attribute whose values are given one element per quad.
ShaderParameter byQuad(const char* name, int components, std::vector<double> quadValues) {
    // Leaves the per-vertex value empty, so the values can come only from the per-quad list.
    ShaderParameter out = attribute(name, components, {});
    out.quadValues = std::move(quadValues);
    return out;
}

// Two quads of rect 0, values given per vertex: `first` on each corner of quad 0, `second` of quad 1.
std::vector<double> perQuad(std::vector<double> first, std::vector<double> second) {
    // An empty list adds nothing for its quad, which the record test uses before padding the rest
    // itself.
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
        // The stride is in bytes per corner: 12 for two float coordinates and two 16-bit texel
        // coordinates, then 4 for a float or a vec4 in bytes, or 16 for a vec4 in floats.
        size_t constants, stride;
        // Bytes need values in 0..1 that are whole 255ths: 0.2 is 51/255, but 0.3 would be
        // 76.5/255.
        bool bytes;
    } cases[] = {
        {"none given", attribute("alpha", 1, {}), true, 1, 12, false},
        {"one value", attribute("tint", 4, {1, 0.5, 0.25, 1}), true, 1, 12, false},
        {"shared by every corner", attribute("alpha", 1, perQuad({0.5}, {0.5})), true, 1, 12, false},
        {"whole 255ths per quad", attribute("tint", 4, perQuad({1, 0.2, 0, 1}, {0, 1, 1, 1})), true, 0, 16, true},
        {"floats per quad", attribute("alpha", 1, perQuad({0.3}, {1})), true, 0, 16, false},
        {"out of 0..1 per quad", attribute("offset", 4, perQuad({0, 0, 0, 255}, {0, 0, 0, 0})), true, 0, 28, false},
        {"differs between corners", attribute("alpha", 1, {1, 1, 1, 0.5, 1, 1, 1, 1}), false, 0, 0, false},
        {"short: missing corners are 0", attribute("alpha", 1, {1, 1, 1, 1, 1, 1}), false, 0, 0, false},
        {"given per quad, the same", byQuad("alpha", 1, {0.5, 0.5}), true, 1, 12, false},
        {"given per quad, differing", byQuad("tint", 4, {1, 0.2, 0, 1, 0, 1, 1, 1}), true, 0, 16, true},
        {"given per quad, short: the rest are 0", byQuad("alpha", 1, {0.5}), true, 0, 16, false},
    };
    for (const Case& c : cases) {
        ShaderState shader;
        // The second parameter differs between corners and would have the batch refused if it were
        // not passed over.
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
    // Quad 0 takes the added rect and quad 2 the original, so records must follow the index and
    // not the order of the rects.
    quads.indices = {1, -1, 0};  // the middle quad has no region
    std::vector<double>& transforms = quads.transforms.edit();
    transforms.insert(transforms.end(), {1, 0, 0, 1, 7, 8});
    ShaderState shader;
    shader.parameters = {attribute("tint", 4, {}), attribute("alpha", 1, {})};
    std::vector<double> tint = perQuad({1, 0.2, 0, 1}, {}), alpha = perQuad({0.3}, {});
    // Pads with zeros for the skipped quad 1. Values are found by quad number, so its place must
    // be filled even though it is not drawn.
    tint.resize(8 * 4), alpha.resize(8);
    tint.insert(tint.end(), 16, 1.0);  // quad 2: (1, 1, 1, 1)
    alpha.insert(alpha.end(), 4, 0.75);
    shader.parameters[0].value = tint;
    shader.parameters[1].value = alpha;

    QuadInstanceLayout layout;
    ASSERT_TRUE(planQuadInstances(quads, shader, layout));
    // Place and texel, then tint as four bytes, then alpha as a float because 0.3 is not a whole
    // 255th.
    ASSERT_EQ(layout.stride, 12u + 4 + 4);
    // Room for all three quads, since the number written is known only afterwards.
    std::vector<uint8_t> out(3 * kQuadCorners * layout.stride);
    ASSERT_EQ(writeQuadInstances(quads, layout, out.data()), 2u);

    // Mirrors the layout just planned, in the order of the parameters; the size check makes sure
    // no padding shifts the fields.
    struct Record {
        float position[2];
        uint16_t texel[2];
        uint8_t tint[4];
        float alpha;
    } records[2 * kQuadCorners];
    static_assert(sizeof(Record) == 20);
    std::memcpy(records, out.data(), sizeof records);
    using Place = std::vector<float>;
    using Texel = std::vector<uint16_t>;
    auto place = [&](size_t i) { return Place(records[i].position, records[i].position + 2); };
    auto texel = [&](size_t i) { return Texel(records[i].texel, records[i].texel + 2); };
    // Quad 0: region (0, 0, 1, 1) moved by (10, 20); its corners clockwise from the top left.
    EXPECT_EQ(place(0), (Place{10, 20}));
    EXPECT_EQ(place(1), (Place{11, 20}));
    EXPECT_EQ(place(2), (Place{11, 21}));
    EXPECT_EQ(place(3), (Place{10, 21}));
    EXPECT_EQ(texel(0), (Texel{0, 0}));
    EXPECT_EQ(texel(2), (Texel{1, 1}));
    for (size_t corner = 0; corner < kQuadCorners; ++corner) {
        EXPECT_EQ(std::vector<uint8_t>(records[corner].tint, records[corner].tint + 4),
                  (std::vector<uint8_t>{255, 51, 0, 255}));
        EXPECT_FLOAT_EQ(records[corner].alpha, 0.3f);
    }
    // Quad 2, region (2, 0, 2, 1) moved by (7, 8), follows quad 0 directly.
    EXPECT_EQ(place(4), (Place{7, 8}));
    // Bottom right corner: the 2 x 1 region added to (7, 8).
    EXPECT_EQ(place(6), (Place{9, 9}));
    EXPECT_EQ(texel(4), (Texel{2, 0}));
    EXPECT_EQ(texel(6), (Texel{4, 1}));
    // Quad 1's padding is 0, so 255 shows that the value was taken from quad 2.
    EXPECT_EQ(records[7].tint[1], 255);
    EXPECT_FLOAT_EQ(records[7].alpha, 0.75f);

    // The same values given per quad make the same records.
    shader.parameters = {byQuad("tint", 4, {1, 0.2, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1}), byQuad("alpha", 1, {0.3, 0, 0.75})};
    ASSERT_TRUE(planQuadInstances(quads, shader, layout));
    std::vector<uint8_t> again(3 * kQuadCorners * layout.stride);
    // Again two quads. Only the 160 bytes they fill are compared, not the unused end of the
    // buffer.
    ASSERT_EQ(writeQuadInstances(quads, layout, again.data()), 2u);
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.begin() + sizeof records),
              std::vector<uint8_t>(out.begin(), out.begin() + sizeof records));
}

TEST(QuadInstances, RegionsOffTheTexelGridGoAsFloats) {
    ShaderState shader;
    QuadInstanceLayout layout;  // used again: nothing of an earlier batch stays
    shader.parameters = {attribute("alpha", 1, perQuad({0.3}, {1}))};
    // Plans a batch with a per-quad alpha first, so that leftovers in the reused layout would show
    // in the strides below.
    ASSERT_TRUE(planQuadInstances(twoQuads(), shader, layout));
    shader.parameters.clear();
    // Texel coordinates are sent as 16-bit whole numbers, so a fraction, a negative or anything
    // past 65535 does not fit. With height 1, a top of 65535 puts the bottom at 65536.
    for (double bad : {0.5, -1.0, 70000.0, 65535.0}) {  // the last one's bottom corners lie past 65535
        gfx::DrawQuads quads = twoQuads();
        quads.rects.edit()[1] = bad;
        ASSERT_TRUE(planQuadInstances(quads, shader, layout));
        EXPECT_FALSE(layout.texelRects) << bad;
        // Two floats for the place and two for the region; the alpha of the first plan is gone.
        EXPECT_EQ(layout.stride, 8u + 8) << bad;
        std::vector<uint8_t> out(2 * kQuadCorners * layout.stride);
        ASSERT_EQ(writeQuadInstances(quads, layout, out.data()), 2u);
        float y = 0;
        // The region's y lies after the 8 bytes of the place and the 4 of its x.
        std::memcpy(&y, out.data() + 8 + sizeof(float), sizeof y);
        EXPECT_EQ(y, float(bad));
        // Corner 2 is the bottom right one, so its y is the top plus the height of 1.
        std::memcpy(&y, out.data() + 2 * layout.stride + 8 + sizeof(float), sizeof y);
        EXPECT_EQ(y, float(bad + 1)) << bad;
    }
}

}  // namespace
}  // namespace platform
