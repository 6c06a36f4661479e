/*
 * Draws shapes on small bitmaps and reads back pixels that lie clearly inside or outside them,
 * which keeps the checks free of edge smoothing. The tests also pin how omitted styles and sizes
 * are filled in, and what is returned when there is nothing to draw on. Drawing changes the
 * sprite's own graphic in place, so sprites sharing a cached graphic see the same change.
 */
#include "engine/spriteutil/VxSpriteUtil.h"
#include "tests/engine_spriteutil/SpriteUtilFixture.h"

using vx::VxDrawStyle;
using vx::VxLineStyle;
using vx::VxSpriteUtil;

TEST_F(SpriteUtilTest, RectFillsWhiteWithoutOutlineAndLineDefaultsToWhite) {
    auto s = canvas(20, 20);
    // Cleared by hand so that a true value afterwards can only come from the drawing.
    s->dirty = false;
    VxSpriteUtil::drawRect(s, 2, 2, 10, 10);
    EXPECT_TRUE(s->dirty);
    EXPECT_EQ(s->get_pixels()->getPixel32(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(s->get_pixels()->getPixel32(15, 15), 0u);

    auto line = canvas(20, 20);
    // y = 5.5 is the middle of pixel row 5, so the line covers that row instead of being split
    // between two.
    VxSpriteUtil::drawLine(line, 0, 5.5, 20, 5.5);
    EXPECT_GT(alphaAt(*line, 10, 5), 200u);
    EXPECT_EQ(line->get_pixels()->getPixel32(10, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(alphaAt(*line, 10, 12), 0u);
}

TEST_F(SpriteUtilTest, LineStyleDefaultsAreWrittenBackIntoTheCallersRecord) {
    auto s = canvas(20, 20);
    VxLineStyle style;
    style.thickness = 2;
    // The style is passed by pointer and its unset fields are filled in. The colour is left unset
    // here even though the outline is drawn black, because the default colour depends on the
    // shape: the line drawn below with the same record stores white.
    VxSpriteUtil::drawRect(s, 2, 2, 10, 10, 0, &style);
    EXPECT_EQ(style.pixelHinting, std::optional<bool>(false));
    EXPECT_EQ(style.miterLimit, std::optional<double>(3));
    EXPECT_FALSE(style.color);
    // An outline 2 thick centred on the edge x = 2 spans x = 1 to 3, so pixel 2 is covered
    // completely.
    EXPECT_EQ(s->get_pixels()->getPixel32(2, 6), 0xFF000000u);  // black outline
    EXPECT_EQ(alphaAt(*s, 7, 7), 0u);                          // fill 0: outline only

    VxSpriteUtil::drawLine(s, 0, 0, 5, 5, &style);
    EXPECT_EQ(style.color, std::optional<uint32_t>(0xFFFFFFFF));

    VxDrawStyle draw;
    auto clear = canvas(10, 10);
    VxSpriteUtil::drawRect(clear, 0, 0, 10, 10, 0x00FF0000, nullptr, &draw);
    EXPECT_EQ(draw.smoothing, std::optional<bool>(false));
    EXPECT_EQ(alphaAt(*clear, 5, 5), 0u);  // a fill with alpha 0 shows nothing
}

TEST_F(SpriteUtilTest, CircleDefaultsCentreOnTheFrame) {
    struct Case {
        double x, y, radius;
        int insideX, insideY, outsideX, outsideY;
    };
    // A coordinate of -1 means the frame's centre, here (20, 10). Radii of -1 and 0.5 both give
    // half the shorter side, 20 / 2 = 10, which is why (11, 10) is filled; a radius of 1 is used
    // as given.
    for (const Case& c : {Case{-1, -1, -1, 20, 1, 9, 10}, Case{5, -1, -1, 1, 10, 16, 10},
                          Case{-1, -1, 0.5, 11, 10, 9, 10}, Case{-1, -1, 1, 20, 10, 22, 10}}) {
        // The sprite stands at (100, 100), so a centre taken from its world position would miss
        // the bitmap.
        auto s = canvas(40, 20, 0, 100, 100);
        VxSpriteUtil::drawCircle(s, c.x, c.y, c.radius);
        SCOPED_TRACE(c.radius);
        EXPECT_GT(alphaAt(*s, c.insideX, c.insideY), 128u);
        EXPECT_EQ(alphaAt(*s, c.outsideX, c.outsideY), 0u);
    }
}

TEST_F(SpriteUtilTest, TriangleAndPolygonTraceTheirPoints) {
    auto s = canvas(40, 40);
    VxSpriteUtil::drawTriangle(s, 10, 10, 20);
    // A filled middle with both upper corners clear shows that the triangle points up.
    EXPECT_EQ(alphaAt(*s, 20, 25), 255u);
    EXPECT_EQ(alphaAt(*s, 11, 11), 0u);
    EXPECT_EQ(alphaAt(*s, 29, 11), 0u);

    auto p = canvas(20, 20);
    std::vector<vx::VxPoint::Ptr> vertices{vx::VxPoint::get(0, 0), vx::VxPoint::get(20, 0), vx::VxPoint::get(0, 20)};
    auto copy = vertices;
    VxSpriteUtil::drawPolygon(p, vertices, 0xFFFF0000);
    // The caller's list must come back unchanged.
    EXPECT_EQ(vertices, copy);
    EXPECT_EQ(p->get_pixels()->getPixel32(3, 3), 0xFFFF0000u);
    // The slanted side runs along x + y = 20, so (3, 3) is inside and (17, 17) is outside.
    EXPECT_EQ(alphaAt(*p, 17, 17), 0u);
}

TEST_F(SpriteUtilTest, MissingSpritesBitmapsOrVerticesAreSkipped) {
    EXPECT_EQ(VxSpriteUtil::drawRect(nullptr, 0, 0, 5, 5), nullptr);
    EXPECT_EQ(VxSpriteUtil::fill(nullptr, 0xFFFFFFFF), nullptr);
    auto bare = vx::VxSprite::create();
    // A sprite without a graphic is handed back undrawn rather than raising an error, unlike the
    // gradient overlay.
    EXPECT_EQ(VxSpriteUtil::drawCircle(bare), bare);
    auto s = canvas(4, 4);
    VxSpriteUtil::drawPolygon(s, {});
    VxSpriteUtil::drawPolygon(s, {nullptr});
    EXPECT_EQ(s->get_pixels()->getPixel32(1, 1), 0u);
}

TEST_F(SpriteUtilTest, FillReplacesPixelsAndDrawingReachesSharedGraphics) {
    auto s = canvas(4, 4, 0xFF123456);
    VxSpriteUtil::fill(s, 0x80FF0000);
    // The exact value shows replacement: blending over the opaque colour would have left an alpha
    // of 0xFF.
    EXPECT_EQ(s->get_pixels()->getPixel32(3, 3), 0x80FF0000u);

    s->drawFrame();  // separate frame pixels in tile mode
    s->dirty = false;
    VxSpriteUtil::fill(s, 0xFF00FF00);
    // The sprite needs a redraw only if its frame pixels are a separate copy, so the flag is
    // compared with that condition instead of a fixed value.
    EXPECT_EQ(s->framePixels != s->get_pixels(), s->dirty);

    auto a = vx::VxSprite::create(), b = vx::VxSprite::create();
    // Both sprites ask for the same key without demanding a unique graphic, so they get one cached
    // bitmap.
    a->makeGraphic(6, 6, 0, false, std::string("shared-canvas"));
    b->makeGraphic(6, 6, 0, false, std::string("shared-canvas"));
    VxSpriteUtil::drawRect(a, 0, 0, 6, 6, 0xFF0000FF);
    EXPECT_EQ(b->get_pixels()->getPixel32(2, 2), 0xFF0000FFu);
}
