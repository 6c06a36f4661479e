/*
 * Renders each batch of textured quads with the batch vertex shader as it is, drawn one instance
 * per quad, and again through perVertex(), whose output is the reference. The two frames must
 * match pixel for pixel. A Batch describes the quads and settings, and render() turns it into a
 * new stage, shape and shader and returns the frame with the vertex bytes spent per quad. One test
 * also checks those bytes; the other runs through the flag combinations and counts the compiled
 * variants.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/graphics/Shader.h"
#include "tests/platform_gl/BatchShader.h"
#include "tests/platform_gl/GlTestContext.h"

namespace platform::test {
namespace {

// A conditional block keeps a vertex source from being drawn one instance per quad,
// so the same shader then draws every corner as a vertex of its own.
std::string perVertex(const std::string& vertexSource) { return "#if 1\n#endif\n" + vertexSource; }

// Samples one texel to the right and swaps channels: a custom fragment shader reading
// the batch's varyings and the texture size.
constexpr const char* kShiftedFragment = R"(
varying float openfl_Alphav;
varying vec2 openfl_TextureCoordv;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;
uniform float shift;
void main(void) {
    vec2 uv = openfl_TextureCoordv + vec2(shift / openfl_TextureSize.x, 0.0);
    gl_FragColor = texture2D(bitmap, uv).gbra * openfl_Alphav;
}
)";

// The defaults leave the colour unchanged, so a brace list may stop after the matrix.
struct Quad {
    double rect[4];
    double matrix[6];
    double alpha = 1;
    double multiplier[4] = {1, 1, 1, 1};
    double offset[4] = {0, 0, 0, 0};
};

// Turns and scales about the quad's own origin, then moves that to (x, y). With 90 degrees and
// scale 1 the matrix is about {0, 1, -1, 0, x, y}, so the quad extends down and to the left of (x,
// y).
Quad turned(const double rect[4], double degrees, double scale, double x, double y) {
    double r = degrees * M_PI / 180, c = std::cos(r) * scale, s = std::sin(r) * scale;
    return {{rect[0], rect[1], rect[2], rect[3]}, {c, s, -s, c, x, y}};
}

// The cases fill this by position and stop early where the defaults will do. A new field belongs
// at the end with a default, or the existing lists would set the wrong members.
struct Batch {
    const char* name;
    double bytesPerQuad;  // the four corners' records, and a clip's mask
    std::vector<Quad> quads;
    bool hasColorTransform = false;
    bool smooth = false;
    std::string fragment = kBatchFragment;
    std::function<void(Shape&)> placeShape = [](Shape&) {};
    bool hasTransform = true;
};

class GlInstancedQuadsTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        texture = distinctTexels();
    }

    // The batch drawn with `vertexSource`: the frame and the vertex bytes sent per quad.
    // `alphaByQuad` gives the alphas one per quad, as camera batches do, instead of per corner.
    std::pair<std::shared_ptr<BitmapData>, double> render(const Batch& batch, const std::string& vertexSource,
                                                          bool alphaByQuad = false) {
        // With a new stage for each call, shapes from earlier renders can't add to the pixels or
        // to the byte count.
        stage = std::make_shared<Stage>(kSize, kSize);
        auto shape = std::make_shared<Shape>();
        batch.placeShape(*shape);
        stage->addChild(shape);
        Shader shader(vertexSource, batch.fragment);
        shader.input("bitmap")->input = texture;
        shader.input("bitmap")->filter = batch.smooth ? ShaderFilter::LINEAR : ShaderFilter::NEAREST;
        std::vector<double> rects, transforms, alpha, alphaOfQuads, multipliers, offsets;
        for (const Quad& q : batch.quads) {
            rects.insert(rects.end(), q.rect, q.rect + 4);
            transforms.insert(transforms.end(), q.matrix, q.matrix + 6);
            alphaOfQuads.push_back(q.alpha);
            // Values given per corner are repeated four times for each quad: two quads make 8
            // alphas and 32 multipliers, but only 2 entries in alphaOfQuads.
            for (int corner = 0; corner < 4; ++corner) {
                alpha.push_back(q.alpha);
                multipliers.insert(multipliers.end(), q.multiplier, q.multiplier + 4);
                offsets.insert(offsets.end(), q.offset, q.offset + 4);
            }
        }
        if (alphaByQuad)
            shader.parameter("alpha")->quadValues = alphaOfQuads;
        else
            shader.parameter("alpha")->value = alpha;
        shader.parameter("colorMultiplier")->value = multipliers;
        shader.parameter("colorOffset")->value = offsets;
        if (auto* p = shader.parameter("hasTransform")) p->setBool(batch.hasTransform);
        if (auto* p = shader.parameter("hasColorTransform")) p->setBool(batch.hasColorTransform);
        // Only kShiftedFragment declares this uniform, so the lookup has to be checked for the
        // other shaders. The value 1 moves the sample by one texel.
        if (auto* p = shader.parameter("shift")) p->value = {1};
        shape->graphics().beginShaderFill(shader);
        shape->graphics().drawQuads(rects, {}, transforms);
        // The counter keeps running across frames, so only the difference belongs to this one. It
        // is shared out over the quads, so a batch must hold at least one.
        uint64_t before = renderer->vertexBytes();
        auto picture = frame();
        return {picture, double(renderer->vertexBytes() - before) / double(batch.quads.size())};
    }

    std::shared_ptr<BitmapData> texture;
};

// Compares exactly, with no tolerance. Only the first differing pixel is reported in detail; the
// rest are just counted, which keeps a badly wrong frame from flooding the log.
void expectSamePixels(const BitmapData& picture, const BitmapData& reference, const std::string& what) {
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (picture.getPixel32(x, y) != reference.getPixel32(x, y) && differing++ == 0)
                ADD_FAILURE() << what << ": first difference at (" << x << ", " << y << "): " << std::hex
                              << picture.getPixel32(x, y) << " instead of " << reference.getPixel32(x, y);
    EXPECT_EQ(differing, 0) << what;
}

// Rects are x, y, width and height in texels: kRow is 6 wide and 1 high, starting at (1, 2).
const double kWhole[4] = {0, 0, 8, 8};
const double kCorner[4] = {4, 4, 4, 4};
const double kRow[4] = {1, 2, 6, 1};

// Every kind of quad looks exactly as when its corners are sent as plain vertices, while
// plain ones send 12 bytes a corner (place and texel) against 16.
TEST_F(GlInstancedQuadsTest, InstancesDrawTheSamePixelsAsPerVertexQuads) {
    // The byte figures are per quad, four corners each. A plain quad takes 4 * 12 = 48, varying
    // alpha makes it 64, and colour multipliers and offsets as well make it 192. A rect that is
    // not on whole texels needs 16 bytes a corner instead of 12.
    std::vector<Batch> batches = {
        {"plain", 4 * 12, {turned(kWhole, 0, 1, 4, 4), turned(kCorner, 0, 1, 20, 4), turned(kRow, 0, 1, 30, 6)}},
        {"fractional positions", 4 * 12, {turned(kWhole, 0, 1, 10.5, 20.25), turned(kCorner, 0, 1, 40.75, 3.5)}},
        {"rotated",
         4 * 12,
         {turned(kWhole, 30, 1, 20, 10), turned(kCorner, 90, 1, 50, 5), turned(kRow, -135, 1, 30, 50)}},
        {"scaled",
         4 * 12,
         {turned(kWhole, 0, 1.5, 2, 2), turned(kCorner, 0, 2, 30, 30), turned(kWhole, 0, 0.5, 50, 2)}},
        {"flipped", 4 * 12, {{{0, 0, 8, 8}, {-1, 0, 0, 1, 12, 4}}, {{4, 4, 4, 4}, {1, 0, 0, -2, 20, 30}}}},
        {"over the edges", 4 * 12, {turned(kWhole, 0, 3, 50, 50), turned(kWhole, 20, 2, -6, -5)}},
        {"alpha per quad",
         4 * (12 + 4),
         {{{0, 0, 8, 8}, {1, 0, 0, 1, 4, 4}, 0.3}, {{0, 0, 8, 8}, {2, 0, 0, 2, 20, 4}, 0.7}}},
        {"colour per quad",
         4 * (12 + 4 + 16 + 16),
         {{{0, 0, 8, 8}, {1, 0, 0, 1, 4, 4}, 0.9, {0.5, 1, 0.25, 1}, {10, 0, -20, 0}},
          {{0, 0, 8, 8}, {2, 0, 0, 2, 20, 4}, 1, {1, 0.2, 0, 1}, {0, 0, 0, 128}}},
         true},
        {"smoothed", 4 * 12, {turned(kWhole, 17, 1.7, 20, 10), turned(kCorner, 0, 2.5, 40.3, 30.6)}, false, true},
        {"region between texels",
         4 * (8 + 8),
         {{{0.5, 0.5, 3, 5.5}, {2, 0, 0, 2, 4, 4}}, {{2.25, 0, 4, 4}, {1, 0, 0, 1, 40, 9}}}},
        {"custom fragment shader",
         4 * 12,
         {turned(kWhole, 0, 2, 4, 4), turned(kCorner, 45, 2, 40, 30)},
         false,
         false,
         kShiftedFragment},
        {"clipped by a turned scroll rect",
         4 * 12 + 64,  // and the clip's mask, drawn in and out: 2 x 64 bytes over two quads
         {turned(kWhole, 0, 3, 0, 0), turned(kWhole, 10, 2, 30, 20)},
         false,
         false,
         kBatchFragment,
         [](Shape& s) {
             // A clip turned by 15 degrees can't be cut by a scissor box, which is aligned to the
             // pixel grid, so it takes a mask. That adds 64 bytes a quad here, 112 in all.
             s.setScrollRect(Rectangle(2, 3, 40, 30));
             s.setRotation(15);
             s.setX(12);
         }},
    };
    for (const Batch& batch : batches) {
        auto [instanced, instancedBytes] = render(batch, kBatchVertex);
        auto [reference, referenceBytes] = render(batch, perVertex(kBatchVertex));
        ASSERT_TRUE(instanced && reference) << batch.name;
        EXPECT_LE(instancedBytes, referenceBytes) << batch.name;
        expectSamePixels(*instanced, *reference, batch.name);
        // Comparing doubles exactly works because the expected totals divide evenly, as 3 * 48 / 3
        // does.
        EXPECT_EQ(instancedBytes, batch.bytesPerQuad) << batch.name;
        // Alphas given one per quad draw the same, both ways, and send no more.
        auto [byQuad, byQuadBytes] = render(batch, kBatchVertex, true);
        auto [byQuadPerVertex, byQuadPerVertexBytes] = render(batch, perVertex(kBatchVertex), true);
        ASSERT_TRUE(byQuad && byQuadPerVertex) << batch.name;
        // Both forms are held against the same per-corner reference, so all four drawings must
        // agree.
        expectSamePixels(*byQuad, *reference, std::string(batch.name) + ", alpha per quad");
        expectSamePixels(*byQuadPerVertex, *reference, std::string(batch.name) + ", alpha per quad, per vertex");
        EXPECT_EQ(byQuadBytes, instancedBytes) << batch.name;
        EXPECT_EQ(byQuadPerVertexBytes, referenceBytes) << batch.name;
    }
}

// The batch shader's flags (its bool uniforms) compiled as constants draw what the
// general program draws with them as uniforms, for every combination; each variant is
// compiled once.
TEST_F(GlInstancedQuadsTest, FlagVariantsDrawTheSamePixelsAsTheGeneralProgram) {
    // The first two quads carry multipliers and offsets that change the colour, so a variant built
    // with the wrong hasColorTransform would show.
    const std::vector<Quad> quads = {
        {{0, 0, 8, 8}, {1, 0, 0, 1, 4, 4}, 0.6, {0.5, 1, 0.25, 0.8}, {10, 0, -20, 30}},
        {{4, 4, 4, 4}, {2, 0, 0, 2, 30, 6}, 1, {1, 0.2, 0, 1}, {0, 60, 0, 0}},
        {{0, 0, 8, 8}, {1.5, 0.5, -0.5, 1.5, 20, 30}, 0.9},
    };
    // This tint reaches the quads through the shape's own colour transform, not through a shader
    // parameter. It halves red and adds 40 to blue.
    ColorTransform tint;
    tint.redMultiplier = 0.5;
    tint.blueOffset = 40;
    size_t before = renderer->programs().variantCount();
    // The second round must find the variants of the first: compiling them again would raise the
    // count by 16 instead of 8. Bit 0 of flags is hasTransform, bit 1 hasColorTransform and bit 2
    // the tint, so 5 means transform and tint.
    for (int round = 0; round < 2; ++round)
        for (int flags = 0; flags < 8; ++flags) {
            // The 0 for bytesPerQuad is a filler, as this test looks only at the pixels.
            Batch batch{"flags", 0, quads, (flags & 2) != 0};
            batch.hasTransform = (flags & 1) != 0;
            if (flags & 4) batch.placeShape = [&](Shape& s) { s.setColorTransform(tint); };
            std::string name = "hasTransform " + std::to_string(flags & 1) + ", hasColorTransform " +
                               std::to_string(flags >> 1 & 1) + ", tinted " + std::to_string(flags >> 2 & 1);
            auto variant = render(batch, kBatchVertex).first;
            auto general = render(batch, perVertex(kBatchVertex)).first;
            ASSERT_TRUE(variant && general) << name;
            expectSamePixels(*variant, *general, name);
        }
    // The reference renders fall within the counted span too, so they must add no variants of
    // their own.
    EXPECT_EQ(renderer->programs().variantCount(), before + 8);
}

}  // namespace
}  // namespace platform::test
