#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/gl/BuiltinShaders.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GuardBand.h"
#include "platform/graphics/Shader.h"
#include "tests/platform_gl/BatchShader.h"
#include "tests/platform_gl/GlTestContext.h"

namespace platform::test::guard_band {

TEST(GuardBand, OnlySourcesPlacingThroughTheMatrixAloneAreDrawnLarger) {
    const std::string kDeclaration = "uniform mat4 openfl_Matrix;\nattribute vec4 openfl_Position;\n";
    const struct {
        const char* name;
        std::string source;
        bool placed;
    } cases[] = {
        {"the batch shader", kBatchVertex, true},
        {"the textured program", kTexturedVertexSource, true},
        {"the solid program", kSolidVertexSource, true},
        {"an offset in clip space",
         kDeclaration + "void main() { gl_Position = openfl_Matrix * openfl_Position + vec4(0.1); }", false},
        {"a second write",
         kDeclaration + "void main() { gl_Position = openfl_Matrix * openfl_Position;\n"
                        "gl_Position.x += 0.5; }",
         false},
        {"the matrix read for a varying",
         kDeclaration + "varying vec4 p;\nvoid main() { gl_Position = openfl_Matrix * openfl_Position;\n"
                        "p = openfl_Matrix * vec4(1.0); }",
         false},
        {"a position of its own", kDeclaration + "void main() { gl_Position = vec4(openfl_Position.xy, 0.0, 1.0); }",
         false},
    };
    for (const auto& c : cases) EXPECT_EQ(placesThroughMatrix(c.source), c.placed) << c.name;
}

TEST(GuardBand, TheFactorIsTheLargestThatFitsTheDriversViewport) {
    const struct {
        int width, height, maxWidth, maxHeight, factor;
    } cases[] = {
        {1280, 720, 16384, 16384, 4}, {4096, 2048, 16384, 16384, 4}, {8192, 720, 16384, 16384, 2},
        {1280, 720, 4096, 2048, 2},   {9000, 720, 16384, 16384, 1},  {1281, 720, 16384, 16384, 1},
        {1280, 721, 16384, 16384, 1}, {0, 720, 16384, 16384, 1},     {-2, 720, 16384, 16384, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guardFactor(c.width, c.height, c.maxWidth, c.maxHeight), c.factor)
            << c.width << " x " << c.height << " in " << c.maxWidth << " x " << c.maxHeight;
}

// The batch shader with one more mention of the matrix, in a comment: drawn through the
// frame's own viewport, as every program was before.
std::string framedVertex() { return "// openfl_Matrix\n" + kBatchVertex; }

struct Quad {
    double rect[4];
    double matrix[6];
};

class GlGuardBandTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        texture = distinctTexels();
    }

    // The quads moved by (dx, dy) on a width x height stage, through `vertexSource`.
    std::shared_ptr<BitmapData> draw(const std::vector<Quad>& quads, const std::string& vertexSource, bool smooth,
                                     double dx = 0, double dy = 0, int width = kSize, int height = kSize) {
        stage = std::make_shared<Stage>(width, height);
        auto shape = std::make_shared<Shape>();
        stage->addChild(shape);
        Shader shader(vertexSource, kBatchFragment);
        shader.input("bitmap")->input = texture;
        shader.input("bitmap")->filter = smooth ? ShaderFilter::LINEAR : ShaderFilter::NEAREST;
        std::vector<double> rects, transforms, alphas;
        for (const Quad& q : quads) {
            rects.insert(rects.end(), q.rect, q.rect + 4);
            transforms.insert(transforms.end(), q.matrix, q.matrix + 6);
            transforms[transforms.size() - 2] += dx;
            transforms.back() += dy;
            alphas.push_back(0.75);
        }
        shader.parameter("alpha")->quadValues = alphas;
        if (auto* p = shader.parameter("hasTransform")) p->setBool(true);
        shape->graphics().beginShaderFill(shader);
        shape->graphics().drawQuads(rects, {}, transforms);
        return frame();
    }

    std::shared_ptr<BitmapData> texture;
};

// Pixels of `picture` in [x0, x0 + size) x [y0, y0 + size) against `reference` moved by (dx, dy).
int differing(const BitmapData& picture, const BitmapData& reference, int x0, int y0, int size, int dx, int dy) {
    int count = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) count += picture.getPixel32(x, y) != reference.getPixel32(x + dx, y + dy);
    return count;
}

Quad turned(double degrees, double scale, double x, double y) {
    double r = degrees * M_PI / 180, c = std::cos(r) * scale, s = std::sin(r) * scale;
    return {{0, 0, 8, 8}, {c, s, -s, c, x, y}};
}

// Inside the frame nothing moves by a pixel: any turn, scale and fraction, on a stage
// of any even size.
TEST_F(GlGuardBandTest, WhatLiesInsideTheFrameDrawsAsThroughTheFramesOwnViewport) {
    const std::vector<Quad> quads = {turned(17, 1.7, 20.3, 3.1),   turned(-61, 0.9, 40.7, 20.2),
                                     turned(0, 2.3, 3.05, 12.6),   turned(133, 1.1, 30.9, 28.4),
                                     turned(90, 0.55, 50.4, 6.01), turned(5, 3.3, 9.9, 1.3)};
    for (bool smooth : {false, true})
        for (auto [width, height] : {std::pair{kSize, kSize}, std::pair{60, 38}}) {
            auto larger = draw(quads, kBatchVertex, smooth, 0, 0, width, height);
            auto framed = draw(quads, framedVertex(), smooth, 0, 0, width, height);
            ASSERT_TRUE(larger && framed);
            EXPECT_EQ(differing(*larger, *framed, 0, 0, std::min(width, height), 0, 0), 0)
                << width << " x " << height << (smooth ? ", smoothed" : "");
        }
}

// A quad over the frame's edge shows the pixels it shows when drawn whole, further in:
// the cut is the rasteriser's pixel bounds. Each quarter of the frame is compared with a
// drawing of the scene moved 16 pixels towards the middle, where every quad reaching that
// quarter lies inside. Positions and turns are exact in binary, as is the move. Smoothed:
// a nearest texel exactly between two is chosen by rounding that depends on the place.
TEST_F(GlGuardBandTest, AQuadOverTheEdgeDrawsAsTheWholeQuadFurtherIn) {
    auto quad = [](double a, double b, double x, double y) { return Quad{{0, 0, 8, 8}, {a, b, -b, a, x, y}}; };
    const std::vector<Quad> quads = {quad(0.875, 0.5, -4.5, 10.25), quad(1.25, -0.375, 20.125, -6.5),
                                     quad(0.5, 0.75, 59.75, 14.5),  quad(-1, 0.25, 40.5, 67.25),
                                     quad(1.5, 0, -6.25, -5.75),    quad(0.625, 0.625, 58.5, 56.375),
                                     quad(1, 0, 24.5, 24.25),       quad(0.75, -0.875, 2.5, 62.125),
                                     quad(-0.5, -1, 66.25, 40.5),   quad(1.375, 0.125, 48.75, -3.5)};
    auto picture = draw(quads, kBatchVertex, true);
    ASSERT_TRUE(picture);
    for (int qx : {0, 1})
        for (int qy : {0, 1}) {
            int dx = qx ? -16 : 16, dy = qy ? -16 : 16;
            auto further = draw(quads, kBatchVertex, true, dx, dy);
            ASSERT_TRUE(further);
            EXPECT_EQ(differing(*picture, *further, qx * 32, qy * 32, 32, dx, dy), 0) << "quarter " << qx << ", " << qy;
        }
}

// The larger viewport reaches past the frame; nothing drawn lands outside it.
TEST_F(GlGuardBandTest, NothingLandsOutsideASmallerStage) {
    const std::vector<Quad> quads = {turned(30, 3, 40, -10), turned(0, 4, 20, 20), turned(-20, 3, -10, 30)};
    ASSERT_TRUE(draw(quads, kBatchVertex, false, 0, 0, 48, 32));
    std::vector<uint32_t> window(size_t(kSize) * kSize);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    int outside = 0, inside = 0;
    for (int y = 0; y < kSize; ++y)  // rows from the bottom, where the stage begins
        for (int x = 0; x < kSize; ++x) {
            bool drawn = (window[size_t(y) * kSize + size_t(x)] & 0xFFFFFFu) != 0;
            (x < 48 && y < 32 ? inside : outside) += drawn;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

}  // namespace platform::test::guard_band
