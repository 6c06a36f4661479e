/*
 * Checks that Graphics is a recorder: drawing calls append typed commands to a list, and nothing
 * is painted here. The tests read the commands back with std::get, so they depend on both the
 * order and the type of what was recorded. The version number rises with changes, and getBounds
 * works out an extent from the recorded commands. DrawQuads is also built directly, to check how
 * it pairs its flat arrays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics/Graphics.h"

using platform::BitmapData;
using platform::BlendMode;
using platform::Graphics;
using platform::Rectangle;
using platform::Shader;
namespace gfx = platform::gfx;

namespace {

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(r.x, x);
    EXPECT_DOUBLE_EQ(r.y, y);
    EXPECT_DOUBLE_EQ(r.width, w);
    EXPECT_DOUBLE_EQ(r.height, h);
}

const char* kVertex = "attribute vec4 openfl_Position; attribute float alpha; uniform bool hasTransform;";
const char* kFragment = "uniform sampler2D bitmap; uniform bool hasTransform;";

}  // namespace

// Each of the nine calls after the version is read leaves one command, endFill included, so the
// indices below are simply call positions.
TEST(Graphics, RecordsTheCameraCallSequenceInOrder) {
    Graphics g;
    Shader shader(kVertex, kFragment);
    auto bmp = BitmapData::create(4, 4);
    shader.input("bitmap")->input = bmp;
    shader.parameter("alpha")->value = {1, 1, 1, 1};

    uint64_t version = g.version();
    g.beginFill(0xFF123456, 0.5);
    g.drawRect(-1, -1, 1282, 722);
    g.endFill();
    g.overrideBlendMode(BlendMode::ADD);
    g.beginShaderFill(shader);
    g.drawQuads({0, 0, 4, 4}, {}, {1, 0, 0, 1, 10, 20});
    g.beginBitmapFill(bmp, nullptr, true, true);
    g.drawTriangles({0, 0, 4, 0, 0, 4}, {0, 1, 2}, {0, 0, 1, 0, 0, 1});
    g.endFill();
    ASSERT_EQ(g.commands().size(), 9u);
    EXPECT_GT(g.version(), version);

    const auto& fill = std::get<gfx::BeginFill>(g.commands()[0]);
    EXPECT_EQ(fill.color, 0x123456u);  // the alpha byte is not part of the colour
    EXPECT_EQ(fill.alpha, 0.5);
    EXPECT_EQ(std::get<gfx::OverrideBlendMode>(g.commands()[3]).blend, BlendMode::ADD);
    const auto& shaderFill = std::get<gfx::BeginShaderFill>(g.commands()[4]);
    EXPECT_FALSE(shaderFill.matrix.has_value());
    // The recorded fill refers to the same BitmapData object as the shader did; the pixels are not
    // duplicated.
    EXPECT_EQ(shaderFill.shader.input("bitmap")->input, bmp);
    const auto& bitmapFill = std::get<gfx::BeginBitmapFill>(g.commands()[6]);
    EXPECT_TRUE(bitmapFill.repeat);
    EXPECT_TRUE(bitmapFill.smooth);
    EXPECT_EQ(std::get<gfx::DrawTriangles>(g.commands()[7]).indices, (std::vector<int>{0, 1, 2}));

    version = g.version();
    g.clear();
    EXPECT_TRUE(g.commands().empty());
    // Clearing raises the version instead of resetting it, so a holder that remembers an older
    // number can still see that the content changed.
    EXPECT_GT(g.version(), version);
}

// beginShaderFill has to take a snapshot of the parameter values. If it kept a reference to the
// shader, both commands would show the second set of values once the shader is reused. Only the
// values are separate: the program compares equal in both commands.
TEST(Graphics, ShaderFillKeepsTheValuesOfItsMoment) {
    Graphics g;
    Shader shader(kVertex, kFragment);
    shader.parameter("alpha")->value = {0.25, 0.25, 0.25, 0.25};
    shader.parameter("hasTransform")->setBool(true);
    g.beginShaderFill(shader);
    // The batch reuses the shader for its next draw.
    shader.parameter("alpha")->value = {1, 1, 1, 1};
    shader.parameter("hasTransform")->setBool(false);
    g.beginShaderFill(shader);

    const auto& first = std::get<gfx::BeginShaderFill>(g.commands()[0]).shader;
    const auto& second = std::get<gfx::BeginShaderFill>(g.commands()[1]).shader;
    EXPECT_EQ(first.parameter("alpha")->value, (std::vector<double>{0.25, 0.25, 0.25, 0.25}));
    // Booleans are stored in the same list of doubles as other values, as 1.0 or 0.0.
    EXPECT_EQ(first.parameter("hasTransform")->value, std::vector<double>{1.0});
    EXPECT_EQ(second.parameter("hasTransform")->value, std::vector<double>{0.0});
    EXPECT_EQ(first.program, second.program);
}

TEST(Graphics, DrawQuadsPairsRectsWithTransforms) {
    // Rects are flat groups of four numbers and transforms flat groups of six. Without indices the
    // nth rect goes with the nth transform, and the shorter list sets the count: 8/4 = 2 rects
    // against 18/6 = 3 transforms gives 2.
    gfx::DrawQuads quads{{0, 0, 2, 2, 5, 5, 1, 1}, {}, {1, 0, 0, 1, 0, 0, 2, 0, 0, 2, 3, 4, 1, 0, 0, 1, 9, 9}};
    EXPECT_EQ(quads.count(), 2u);  // two rects, three transforms
    EXPECT_EQ(quads.rect(1)[0], 5);
    EXPECT_EQ(quads.transform(1)[4], 3);

    gfx::DrawQuads indexed{{0, 0, 2, 2, 5, 5, 1, 1}, {1, 7, -1}, {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}};
    // With indices the count covers entries that have no rect as well, so a caller must check
    // rect() for null before reading it.
    EXPECT_EQ(indexed.count(), 3u);
    EXPECT_EQ(indexed.rect(0)[0], 5);
    EXPECT_EQ(indexed.rect(1), nullptr);  // index past the rects
    EXPECT_EQ(indexed.rect(2), nullptr);  // negative index
}

TEST(Graphics, BoundsCoverShapesLinesQuadsAndTriangles) {
    struct Case {
        const char* name;
        void (*draw)(Graphics&);
        double x, y, w, h;
    };
    // The quad's matrix maps x to 100 - y and y to 50 + x, so a 10 by 20 rect covers 80 to 100
    // across and 50 to 60 down. A negative size extends to the left and up: 5 with width -2 covers
    // 3 to 5.
    const Case cases[] = {
        {"rect", [](Graphics& g) { g.drawRect(1, 2, 3, 4); }, 1, 2, 3, 4},
        {"negative size rect", [](Graphics& g) { g.drawRect(5, 5, -2, -3); }, 3, 2, 2, 3},
        {"circle", [](Graphics& g) { g.drawCircle(10, 10, 5); }, 5, 5, 10, 10},
        {"rect with a 4 pixel line",
         [](Graphics& g) {
             // Half of the line's width lies outside the edge, so 0 to 10 becomes -2 to 12.
             g.lineStyle(4);
             g.drawRect(0, 0, 10, 10);
         },
         -2, -2, 14, 14},
        {"path from the origin",
         [](Graphics& g) {
             // With no moveTo before it, the line starts at 0,0, and that point counts: it is what
             // puts the top of the bounds at 0.
             g.lineTo(4, 3);
             g.moveTo(-2, 8);
             g.lineTo(-1, 9);
         },
         -2, 0, 6, 9},
        {"rotated and moved quad",
         [](Graphics& g) { g.drawQuads({0, 0, 10, 20}, {}, {0, 1, -1, 0, 100, 50}); },
         80, 50, 20, 10},
        {"triangles", [](Graphics& g) { g.drawTriangles({1, 1, 5, 2, 3, 7}); }, 1, 1, 4, 6},
        {"nothing", [](Graphics& g) { g.beginFill(0); }, 0, 0, 0, 0},
        {"non-finite points skipped",
         [](Graphics& g) {
             // The NaN rectangle must neither add to the bounds nor spoil them for the valid one
             // that follows.
             g.drawRect(NAN, 0, 1, 1);
             g.drawRect(0, 0, 2, 2);
         },
         0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        c.draw(g);
        expectRect(g.getBounds(), c.x, c.y, c.w, c.h);
    }
}

TEST(Graphics, RoundRectTakesWidthWhenHeightIsNaN) {
    Graphics g;
    // The ellipse height is left out here. The command already holds the width's 4, so code
    // reading the command needs no NaN handling for this case.
    g.drawRoundRect(0, 0, 10, 10, 4);
    const auto& r = std::get<gfx::DrawRoundRect>(g.commands()[0]);
    EXPECT_EQ(r.ellipseHeight, 4);
}
