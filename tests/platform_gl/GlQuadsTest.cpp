/*
 * Draws textured quads with a shader fill, reads the frame back and compares single pixels with
 * colours computed on the CPU. drawQuads() records a two-quad batch on the shape, frame() renders
 * the stage, and expectedOverBlack() works out what a texel must become, so a change to the batch
 * shader's colour maths has to be made there too. The tests also read the renderer's counters for
 * draw calls, compiles and vertex bytes, to check that batches stay joined and programs are
 * reused.
 */
#include <algorithm>
#include <cmath>

#include "platform/display/Shape.h"
#include "platform/graphics/Shader.h"
#include "tests/platform_gl/BatchShader.h"
#include "tests/platform_gl/GlTestContext.h"

namespace platform::test {
namespace {

// Multipliers are plain factors, while offsets are in 0..255 units and are divided by 255 before
// use.
struct QuadColour {
    double alpha;
    double multiplier[4];
    double offset[4];
};

// What the batch shader gives for a straight ARGB texel over black, as 0xRRGGBB.
uint32_t expectedOverBlack(uint32_t texel, const QuadColour& q, bool hasTransform, bool hasColorTransform) {
    // Follows the shader's steps in doubles and rounds once at the end. With kTinted and both
    // flags set, texel 0xFFFF8000 gives red (10/255 + 0.5) * 0.8 = 110/255, green 128/255 * 0.8,
    // about 102/255, and blue clamped to 0, so 0x6E6600.
    double a = double(texel >> 24);
    double c[4];
    for (int i = 0; i < 3; ++i) {
        uint32_t straight = (texel >> (16 - 8 * i)) & 0xFF;
        // Adding 127 makes the integer division round to nearest: straight 128 at alpha 128 gives
        // 16511 / 255 = 64.
        c[i] = double((straight * uint32_t(a) + 127) / 255) / 255;  // premultiplied on upload
    }
    c[3] = a / 255;
    double out[4] = {c[0], c[1], c[2], c[3]};
    if (hasTransform) {
        // A texel without alpha has no straight colour; this branch also keeps the division by
        // c[3] below from dividing by zero.
        if (c[3] == 0) {
            std::fill(out, out + 4, 0.0);
        } else if (!hasColorTransform) {
            // The colour is premultiplied, so one factor on all four channels fades it correctly.
            for (double& v : out) v *= q.alpha;
        } else {
            // Multipliers and offsets apply to straight colour: divide the alpha out, transform
            // and clamp, then multiply by the new alpha s[3], not the old one.
            double s[4] = {c[0] / c[3], c[1] / c[3], c[2] / c[3], c[3]};
            for (int i = 0; i < 4; ++i) s[i] = std::clamp(q.offset[i] / 255 + s[i] * q.multiplier[i], 0.0, 1.0);
            for (int i = 0; i < 3; ++i) out[i] = s[i] * s[3] * q.alpha;
            out[3] = s[3] * q.alpha;
            if (s[3] <= 0) std::fill(out, out + 4, 0.0);
        }
    }
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // Over black a premultiplied colour is already the result, so alpha is not needed here.
    return byte(out[0]) << 16 | byte(out[1]) << 8 | byte(out[2]);
}

class GlQuadsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // GTEST_SKIP leaves only the base SetUp(), so without this check the code below would use
        // a null stage.
        if (IsSkipped()) return;
        // Opaque, about half, a quarter, and fully transparent. The last keeps white in its colour
        // bits, so it would show if alpha were ignored.
        texture = BitmapData::fromPixels(4, 1, {0xFFFF8000, 0x80FF8040, 0x40204080, 0x00FFFFFF});
        shape = std::make_shared<Shape>();
        stage->addChild(shape);
    }

    // Two quads: all of the texture at (5, 5), and texels 1..2 turned a quarter
    // clockwise with their top-left corner at (20, 10).
    void drawQuads(const QuadColour& first, const QuadColour& second, bool hasTransform, bool hasColorTransform) {
        // The shader lives only until this function returns, while the frame is rendered later, so
        // the recorded fill has to keep the values by itself.
        Shader shader(kBatchVertex, kBatchFragment);
        shader.input("bitmap")->input = texture;
        std::vector<double> alpha, multipliers, offsets;
        // Attribute values are listed per vertex, so each quad's values are repeated four times: 8
        // alphas, 32 multipliers and 32 offsets.
        for (const QuadColour* q : {&first, &second})
            for (int vertex = 0; vertex < 4; ++vertex) {
                alpha.push_back(q->alpha);
                multipliers.insert(multipliers.end(), q->multiplier, q->multiplier + 4);
                offsets.insert(offsets.end(), q->offset, q->offset + 4);
            }
        shader.parameter("alpha")->value = alpha;
        shader.parameter("colorMultiplier")->value = multipliers;
        shader.parameter("colorOffset")->value = offsets;
        shader.parameter("hasTransform")->setBool(hasTransform);
        shader.parameter("hasColorTransform")->setBool(hasColorTransform);
        // Lets a test call this again: the earlier batch is dropped instead of being drawn under
        // the new one.
        shape->graphics().clear();
        shape->graphics().beginShaderFill(shader);
        // Without indices, quad i takes rect i. Transforms are a, b, c, d, tx, ty; the second maps
        // (x, y) to (20 - y, 10 + x), so its 2 x 1 rect covers x 19..20 and y 10..12.
        shape->graphics().drawQuads({0, 0, 4, 1, 1, 0, 2, 1}, {}, {1, 0, 0, 1, 5, 5, 0, 1, -1, 0, 20, 10});
    }

    std::shared_ptr<BitmapData> texture;
    std::shared_ptr<Shape> shape;
};

const QuadColour kTinted{0.8, {0.5, 1, 1, 1}, {10, 0, -20, 0}};
// An alpha offset of 255 lifts the alpha of a texel that is at least partly visible to 1, which
// shows its full straight colour.
const QuadColour kOpaqueOffset{1, {1, 1, 1, 1}, {0, 0, 0, 255}};

TEST_F(GlQuadsTest, ColourTransformOfEachQuadMatchesTheReference) {
    drawQuads(kTinted, kOpaqueOffset, true, true);
    auto picture = frame();
    // Different colours per quad must not split the batch.
    EXPECT_EQ(renderer->drawCalls(), 1u);
    for (int x = 0; x < 4; ++x)
        EXPECT_TRUE(
            rgbNear(picture->getPixel32(5 + x, 5), expectedOverBlack(texture->getPixel32(x, 0), kTinted, true, true)))
            << "texel " << x;
    // The turned quad: texel 1 then texel 2 going down, alpha offset 255 making them opaque.
    EXPECT_TRUE(
        rgbNear(picture->getPixel32(19, 10), expectedOverBlack(texture->getPixel32(1, 0), kOpaqueOffset, true, true)));
    EXPECT_TRUE(
        rgbNear(picture->getPixel32(19, 11), expectedOverBlack(texture->getPixel32(2, 0), kOpaqueOffset, true, true)));
    // Just below the turned quad, just right of it, and just right of the first quad, which ends
    // at x = 9.
    EXPECT_TRUE(rgbNear(picture->getPixel32(19, 12), 0));
    EXPECT_TRUE(rgbNear(picture->getPixel32(20, 10), 0));
    EXPECT_TRUE(rgbNear(picture->getPixel32(9, 5), 0));
}

TEST_F(GlQuadsTest, FlagsOfTheBatchShader) {
    struct Case {
        bool hasTransform, hasColorTransform;
    };
    // With hasTransform off, the reference leaves the texel as uploaded, even though
    // hasColorTransform is on.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        drawQuads(kTinted, kTinted, c.hasTransform, c.hasColorTransform);
        auto picture = frame();
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(rgbNear(picture->getPixel32(5 + x, 5), expectedOverBlack(texture->getPixel32(x, 0), kTinted,
                                                                                 c.hasTransform, c.hasColorTransform)))
                << "texel " << x << " hasTransform " << c.hasTransform;
    }
}

TEST_F(GlQuadsTest, OwnerAlphaAndBlendOverrideReachTheQuads) {
    drawQuads(kTinted, kTinted, true, false);
    shape->setAlpha(0.5);
    auto picture = frame();
    // The shape's alpha multiplies the quad's own: 0.8 * 0.5 = 0.4, so the opaque texel 0xFF8000
    // comes out near 0x663300.
    QuadColour halved = kTinted;
    halved.alpha *= 0.5;
    EXPECT_TRUE(rgbNear(picture->getPixel32(5, 5), expectedOverBlack(texture->getPixel32(0, 0), halved, true, false)));

    // ADD over a grey background: background plus the quad's colour.
    shape->setAlpha(1);
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(0x404040);
    background->graphics().drawRect(0, 0, kSize, kSize);
    // Index 0 puts the background beneath the shape already on the stage.
    stage->addChildAt(background, 0);
    Shader shader(kBatchVertex, kBatchFragment);
    shader.input("bitmap")->input = texture;
    shader.parameter("alpha")->value = {1};
    shader.parameter("hasTransform")->setBool(true);
    shape->graphics().clear();
    shape->graphics().overrideBlendMode(BlendMode::ADD);
    shape->graphics().beginShaderFill(shader);
    shape->graphics().drawQuads({0, 0, 4, 1}, {}, {1, 0, 0, 1, 5, 5});
    picture = frame();
    // Red saturates at 0xFF, green is 0x80 + 0x40 = 0xC0, and blue is the background's 0x40 alone.
    EXPECT_TRUE(rgbNear(picture->getPixel32(5, 5), 0xFFC040));  // 0xFF8000 + 0x404040
    EXPECT_TRUE(rgbNear(picture->getPixel32(8, 5), 0x404040));  // transparent texel adds nothing
}

TEST_F(GlQuadsTest, ProgramIsCompiledOncePerSourceText) {
    size_t before = renderer->programs().compileCount();
    drawQuads(kTinted, kTinted, true, true);
    auto second = std::make_shared<Shape>();
    // A separate Shader object with the same text: the program must be found by its source, not by
    // the object.
    Shader other(kBatchVertex, kBatchFragment);
    other.input("bitmap")->input = texture;
    second->graphics().beginShaderFill(other);
    second->graphics().drawQuads({0, 0, 4, 1}, {}, {1, 0, 0, 1, 5, 30});
    stage->addChild(second);
    frame();
    frame();
    EXPECT_EQ(renderer->programs().compileCount(), before + 1);
    // Two frames of two batches were rendered, so the count covers the latest frame only.
    EXPECT_EQ(renderer->drawCalls(), 2u);
}

// Uniform values reach the shader whole: a long array, a matrix, ints and bools; values
// the array lacks are 0.
TEST_F(GlQuadsTest, UniformValuesOfEveryKindReachTheShader) {
    const char* fragment = R"(
uniform float weights[20];
uniform mat4 picked;
uniform ivec2 steps;
uniform bool on;
void main(void) {
    float green = on ? weights[19] + weights[18] : 0.0;
    gl_FragColor = vec4(weights[3], green, picked[2][1] + float(steps.y) / 255.0, 1.0);
}
)";
    Shader shader(kBatchVertex, fragment);
    // One value short of the 20 declared, so the last element has to be filled in.
    std::vector<double> weights(19, 0.0);
    weights[3] = 0.5;
    weights[18] = 0.25;  // weights[19] is missing: 0
    shader.parameter("weights")->value = weights;
    std::vector<double> matrix(16, 0.0);
    // GLSL matrices are stored by column, so picked[2][1], column 2 and row 1, is element 9.
    matrix[2 * 4 + 1] = 0.5;
    shader.parameter("picked")->value = matrix;
    shader.parameter("steps")->value = {7, 51};
    shader.parameter("on")->setBool(true);
    shape->graphics().beginShaderFill(shader);
    shape->graphics().drawQuads({0, 0, 4, 1}, {}, {1, 0, 0, 1, 5, 5});
    auto picture = frame();
    // In 255ths that is 127.5, 63.75 and 178.5, which round to 0x80, 0x40 and 0xB3.
    EXPECT_TRUE(rgbNear(picture->getPixel32(6, 5), 0x8040B3));  // 0.5, 0.25, 0.5 + 51/255
}

TEST_F(GlQuadsTest, BrokenShaderDrawsNothingAndIsNotRetried) {
    Shader broken("void main(void) { gl_Position = nonsense; }", "void main(void) { gl_FragColor = vec4(1.0); }");
    shape->graphics().beginShaderFill(broken);
    shape->graphics().drawQuads({0, 0, 4, 1}, {}, {1, 0, 0, 1, 5, 5});
    // The failed attempt counts as a compile too. Two frames raising the count by one shows that
    // the failure is remembered.
    size_t before = renderer->programs().compileCount();
    auto picture = frame();
    frame();
    EXPECT_EQ(renderer->programs().compileCount(), before + 1);
    EXPECT_EQ(renderer->drawCalls(), 0u);
    EXPECT_TRUE(rgbNear(picture->getPixel32(5, 5), 0));
}

// Each corner of a quad sends its place and texel (12 bytes); values of the shader's own
// attributes join it only when they differ between quads, as bytes when they are whole
// 255ths, else as floats. The picture is the same either way.
TEST_F(GlQuadsTest, QuadsSendPerQuadValuesOnlyWhenTheyDiffer) {
    struct Case {
        QuadColour first, second;
        bool hasColorTransform;
        // Bytes for one corner; the check below multiplies by 4 for the whole quad.
        uint64_t bytesPerQuad;
    } cases[] = {
        {kOpaqueOffset, kOpaqueOffset, false, 12},
        {kTinted, kOpaqueOffset, false, 12 + 4 + 16 + 16},  // alpha and both colour vectors differ
        {kTinted, kTinted, true, 12},
        {kOpaqueOffset, {1, {1, 0.2, 0, 1}, {0, 0, 0, 255}}, true, 12 + 4},  // multipliers as bytes
    };
    // In the second case a corner takes 48 bytes, so a quad takes 192. In the last, 0.2 is 51/255,
    // so the four multipliers fit in 4 bytes.
    for (const Case& c : cases) {
        drawQuads(c.first, c.second, true, c.hasColorTransform);
        // This counter keeps running across frames, so only its growth is compared, halved for the
        // two quads.
        uint64_t before = renderer->vertexBytes();
        auto picture = frame();
        EXPECT_EQ((renderer->vertexBytes() - before) / 2, 4 * c.bytesPerQuad);
        EXPECT_TRUE(rgbNear(picture->getPixel32(5, 5),
                            expectedOverBlack(texture->getPixel32(0, 0), c.first, true, c.hasColorTransform)));
    }
}

}  // namespace
}  // namespace platform::test
