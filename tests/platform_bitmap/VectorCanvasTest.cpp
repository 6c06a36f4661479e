/*
 * Draws shapes through a VectorCanvas onto small bitmaps and checks the pixels that come out,
 * written as 0xAARRGGBB with straight alpha. In most tests the canvas lives in an inner block, so
 * its destructor has finished the drawing before the bitmap is read; pixel checks belong after
 * that block. Whole-pixel shapes in solid colours are compared exactly, while half alpha,
 * gradients and curved edges get a tolerance or a bound. Case tables run one body over several
 * inputs and print the case name on failure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bitmap/VectorCanvas.h"

using platform::BitmapData;
using platform::BlendMode;
using platform::CapsStyle;
using platform::ColorTransform;
using platform::GradientType;
using platform::InterpolationMethod;
using platform::LineScaleMode;
using platform::Matrix;
using platform::Rectangle;
using platform::SpreadMethod;
using platform::VectorCanvas;

namespace {

// The shift picks the channel: 24 alpha, 16 red, 8 green, 0 blue. The result is a signed int so
// that EXPECT_NEAR can subtract two channels without wrapping.
int channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

// Compares channel by channel because a distance between whole colours means nothing: 0x7FFF8000
// and 0x80FF8000 differ by one step of alpha but by 0x01000000 as integers.
void expectNear(uint32_t got, uint32_t expected, int tolerance, const std::string& what) {
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(channel(got, shift), channel(expected, shift), tolerance)
            << what << ": got 0x" << std::hex << got << ", expected 0x" << expected;
}

}  // namespace

// An alpha of 0.5 is 127.5 of 255, so 0x7F and 0x80 are both fair and the tolerance is 1. Red has
// to read back as 0xFF; a premultiplied value would be about 0x80.
TEST(VectorCanvas, AlignedRectFillsExactPixelsInStraightAlpha) {
    BitmapData bmp(6, 6, true, 0);
    {
        VectorCanvas canvas(bmp);
        canvas.beginFill(0xFF8000, 0.5);
        canvas.drawRect(1, 2, 3, 2);
        canvas.endFill();
    }
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The rect starts at (1, 2) and is 3 wide and 2 high, so it covers columns 1 to 3 and
            // rows 2 to 3. Its edges lie on pixel borders, which is why the pixels outside can be
            // compared with exactly 0.
            bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
            if (inside)
                expectNear(bmp.getPixel32(x, y), 0x80FF8000, 1, "inside");
            else
                EXPECT_EQ(bmp.getPixel32(x, y), 0u) << x << "," << y;
        }
}

TEST(VectorCanvas, UntouchedPixelsKeepTheirExactValues) {
    BitmapData bmp(4, 1, true, 0);
    bmp.setPixel32(3, 0, 0x01020304);  // premultiplying would lose this
    // Read after setPixel32, so that a higher number at the end can only come from the canvas.
    uint64_t version = bmp.version();
    {
        VectorCanvas canvas(bmp);
        canvas.beginFill(0x00FF00);
        canvas.drawRect(0, 0, 1, 1);
    }
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(bmp.getPixel32(3, 0), 0x01020304u);
    EXPECT_GT(bmp.version(), version);
}

// Under the even-odd rule a point inside an even number of figures is outside the fill. Pixel (1,
// 1) lies in one rect and is painted; (5, 5) lies in both and stays clear.
TEST(VectorCanvas, EvenOddFillLeavesNestedFigureAsHole) {
    BitmapData bmp(10, 10, true, 0);
    {
        VectorCanvas canvas(bmp);
        canvas.beginFill(0xFFFFFF);
        canvas.drawRect(0, 0, 10, 10);
        canvas.drawRect(3, 3, 4, 4);
        // A concave polygon (an L) drawn as an open figure: the fill closes it.
        canvas.endFill();
    }
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(bmp.getPixel32(5, 5), 0u);

    // The path stops at (0, 10) without returning to the start, and there is no endFill, so the
    // end of the canvas's scope has to close and paint the figure. Pixel (7, 7) is within the
    // bounding box but in the notch of the L.
    BitmapData ell(10, 10, true, 0);
    {
        VectorCanvas canvas(ell);
        canvas.beginFill(0xFF0000);
        canvas.moveTo(0, 0);
        canvas.lineTo(10, 0);
        canvas.lineTo(10, 4);
        canvas.lineTo(4, 4);
        canvas.lineTo(4, 10);
        canvas.lineTo(0, 10);
    }
    EXPECT_EQ(ell.getPixel32(8, 2), 0xFFFF0000u);
    EXPECT_EQ(ell.getPixel32(2, 8), 0xFFFF0000u);
    EXPECT_EQ(ell.getPixel32(7, 7), 0u);
}

TEST(VectorCanvas, RoundShapesCoverCentreAndMissCorners) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // that captured would not convert.
        void (*draw)(VectorCanvas&);
    };
    const Case cases[] = {
        {"circle", [](VectorCanvas& c) { c.drawCircle(10, 10, 8); }},
        {"ellipse", [](VectorCanvas& c) { c.drawEllipse(2, 2, 16, 16); }},
        {"round rect", [](VectorCanvas& c) { c.drawRoundRect(2, 2, 16, 16, 12); }},
    };
    for (const Case& c : cases) {
        BitmapData bmp(20, 20, true, 0);
        {
            VectorCanvas canvas(bmp);
            canvas.beginFill(0x0000FF);
            c.draw(canvas);
        }
        // The three shapes span 2 to 18 both ways. For the circle, the centre of pixel (10, 3) is
        // about 6.5 from (10, 10), inside the radius of 8, while the nearest point of pixel (2, 2)
        // is 9.9 away, so the corner must be exactly 0.
        EXPECT_EQ(bmp.getPixel32(10, 10), 0xFF0000FFu) << c.name;
        EXPECT_EQ(bmp.getPixel32(10, 3), 0xFF0000FFu) << c.name << " below the top";
        EXPECT_EQ(bmp.getPixel32(2, 2), 0u) << c.name << " corner";
        EXPECT_EQ(bmp.getPixel32(0, 10), 0u) << c.name << " outside";
    }
    // Round rect corners are rounded but its sides are straight.
    BitmapData bmp(20, 20, true, 0);
    {
        VectorCanvas canvas(bmp);
        canvas.beginFill(0x0000FF);
        canvas.drawRoundRect(2, 2, 16, 16, 4, 4);
    }
    // The last two arguments are full corner widths, not radii. With 4 the radius is 2 and the arc
    // centre (4, 4), so the far corner of pixel (3, 3) is 1.41 away and the pixel is solid. A
    // radius of 4 would put it 4.24 from (6, 6) and leave it partly clear.
    EXPECT_EQ(bmp.getPixel32(2, 8), 0xFF0000FFu);
    EXPECT_LT(bmp.getPixel32(2, 2) >> 24, 128u);
    EXPECT_EQ(bmp.getPixel32(3, 3), 0xFF0000FFu);
}

TEST(VectorCanvas, LinesAreCentredOnThePathAndDrawnOverTheFill) {
    BitmapData bmp(12, 12, true, 0);
    {
        VectorCanvas canvas(bmp);
        canvas.lineStyle(2, 0xFF0000, 1, LineScaleMode::NORMAL, CapsStyle::NONE);
        canvas.beginFill(0x00FF00);
        canvas.drawRect(2, 2, 8, 8);
        canvas.endFill();
    }
    // The top edge runs along y = 2 and the line is 2 thick, so it covers y 1 to 3, which is rows
    // 1 and 2. Row 0 is untouched and row 6 shows only the fill.
    EXPECT_EQ(bmp.getPixel32(6, 1), 0xFFFF0000u);  // outer half of the line
    EXPECT_EQ(bmp.getPixel32(6, 2), 0xFFFF0000u);  // inner half, over the fill
    EXPECT_EQ(bmp.getPixel32(6, 6), 0xFF00FF00u);
    EXPECT_EQ(bmp.getPixel32(6, 0), 0u);

    // A line without a fill; a NaN thickness turns lines off again.
    BitmapData line(10, 5, true, 0);
    {
        VectorCanvas canvas(line);
        canvas.lineStyle(2, 0xFFFFFF, 0.5);
        canvas.moveTo(0, 2);
        canvas.lineTo(10, 2);
        // Called without arguments to switch lines off. Were the 2 pixel line still on, the next
        // segment would cover y 3.5 to 5.5 and so fill row 4, which is checked to be clear.
        canvas.lineStyle();
        canvas.moveTo(0, 4.5);
        canvas.lineTo(10, 4.5);
    }
    expectNear(line.getPixel32(5, 1), 0x80FFFFFF, 1, "half white line");
    EXPECT_EQ(line.getPixel32(5, 4), 0u);
}

TEST(VectorCanvas, QuadraticCurveBendsTowardsItsControl) {
    BitmapData bmp(20, 20, true, 0);
    {
        VectorCanvas canvas(bmp);
        canvas.lineStyle(2, 0xFFFFFF);
        canvas.moveTo(0, 18);
        // Half way along, y is 18/4 - 2/2 + 18/4 = 8, so the curve never reaches its control point
        // at y = -2. The line covers about y 7 to 9 there and bends away to both sides, hence a
        // lower bound on alpha instead of an exact value.
        canvas.curveTo(10, -2, 20, 18);  // apex at y = 8
    }
    EXPECT_GT(channel(bmp.getPixel32(10, 8), 24), 200);
    EXPECT_EQ(bmp.getPixel32(10, 15), 0u);
    EXPECT_EQ(bmp.getPixel32(10, 2), 0u);
}

TEST(VectorCanvas, TransformAndColourTransformApply) {
    BitmapData bmp(10, 10, true, 0);
    {
        Matrix m;
        // The order matters. Scaling first sends 0 to 2 and 2 to 6; translating first would give 4
        // to 8 and miss pixel (2, 2).
        m.scale(2, 2);
        m.translate(2, 2);
        ColorTransform ct;
        // Red is multiplied by 0, green keeps 0x80, and blue is 0 plus 255, which turns 0xFF8000
        // into 0x0080FF.
        ct.redMultiplier = 0;
        ct.blueOffset = 255;
        VectorCanvas canvas(bmp, m, ct);
        canvas.beginFill(0xFF8000);
        canvas.drawRect(0, 0, 2, 2);  // lands on 2..6
    }
    EXPECT_EQ(bmp.getPixel32(1, 1), 0u);
    EXPECT_EQ(bmp.getPixel32(2, 2), 0xFF0080FFu);
    EXPECT_EQ(bmp.getPixel32(5, 5), 0xFF0080FFu);
    EXPECT_EQ(bmp.getPixel32(6, 6), 0u);
}

// Samples are taken at pixel centres, so the first pixel is 0.5/16, about 3%, along the ramp: red
// is near 247 and blue near 8. The limits of 230 and 25 leave room for rounding but fail if the
// direction is reversed or turned.
TEST(VectorCanvas, LinearGradientRunsAcrossItsBox) {
    struct Case {
        const char* name;
        double rotation;
        int x0, y0, x1, y1;  // pixels near the start and the end of the ramp
    };
    const Case cases[] = {
        {"0 degrees: left to right", 0, 0, 5, 15, 5},
        {"90 degrees: top to bottom", M_PI / 2, 5, 0, 5, 15},
        {"180 degrees: right to left", M_PI, 15, 5, 0, 5},
    };
    for (const Case& c : cases) {
        BitmapData bmp(16, 16, true, 0);
        {
            VectorCanvas canvas(bmp);
            Matrix box;
            box.createGradientBox(16, 16, c.rotation);
            canvas.beginGradientFill(GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, &box);
            canvas.drawRect(0, 0, 16, 16);
        }
        uint32_t start = bmp.getPixel32(c.x0, c.y0), end = bmp.getPixel32(c.x1, c.y1);
        EXPECT_GT(channel(start, 16), 230) << c.name;
        EXPECT_LT(channel(start, 0), 25) << c.name;
        EXPECT_GT(channel(end, 0), 230) << c.name;
        EXPECT_LT(channel(end, 16), 25) << c.name;
    }
}

TEST(VectorCanvas, GradientStopsAlphaAndLinearLight) {
    // Ratios 0..255 across 256 pixels: pixel 128 sits half way (stops at 0 and 255).
    auto middle = [](InterpolationMethod method, double alpha) {
        BitmapData bmp(256, 1, true, 0);
        {
            VectorCanvas canvas(bmp);
            Matrix box;
            box.createGradientBox(256, 1);
            canvas.beginGradientFill(GradientType::LINEAR, {0x000000, 0xFFFFFF}, {alpha, alpha}, {0, 255}, &box,
                                     SpreadMethod::PAD, method);
            canvas.drawRect(0, 0, 256, 1);
        }
        // The centre of pixel 128 is 128.5/256, just over half way between the two stops.
        return bmp.getPixel32(128, 0);
    };
    expectNear(middle(InterpolationMethod::RGB, 1), 0xFF808080, 3, "sRGB midpoint");
    // Half of full light in linear space is about 0.735 once encoded as sRGB, which is 188 or
    // 0xBC. Mixing the encoded values directly gives 0x80, as in the line above.
    expectNear(middle(InterpolationMethod::LINEAR_RGB, 1), 0xFFBCBCBC, 4, "linear-light midpoint");
    expectNear(middle(InterpolationMethod::RGB, 0.5), 0x80808080, 3, "translucent stops");
}

TEST(VectorCanvas, RadialGradientStartsAtTheCentre) {
    BitmapData bmp(20, 20, true, 0);
    {
        VectorCanvas canvas(bmp);
        Matrix box;
        box.createGradientBox(20, 20);
        canvas.beginGradientFill(GradientType::RADIAL, {0xFFFFFF, 0x000000}, {1, 1}, {0, 255}, &box);
        canvas.drawRect(0, 0, 20, 20);
    }
    // The radius is 10 around (10, 10). Pixel (10, 10) has its centre 0.7 away, about 7% along, so
    // it is near 237; pixel (10, 0) is 9.5 away and near 12. Corner (0, 0) is 13.4 away, past the
    // last stop, and takes that stop's black.
    EXPECT_GT(channel(bmp.getPixel32(10, 10), 0), 220);
    EXPECT_LT(channel(bmp.getPixel32(10, 0), 0), 30);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF000000u);  // padded past the edge
}

TEST(VectorCanvas, BlendClipAndOpaqueTarget) {
    BitmapData bmp(4, 1, false, 0xFF404040);
    {
        Rectangle clip{1, 0, 2, 1};
        // The clip admits pixels 1 and 2 of a rect that covers all four. Half of 0x20 is 0x10, and
        // adding it to 0x40 gives 0x50; alpha stays 0xFF.
        VectorCanvas canvas(bmp, {}, {}, BlendMode::ADD, &clip);
        canvas.beginFill(0x202020, 0.5);
        canvas.drawRect(0, 0, 4, 1);
    }
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF404040u);
    expectNear(bmp.getPixel32(1, 0), 0xFF505050, 1, "added half of 0x20");
    EXPECT_EQ(bmp.getPixel32(3, 0), 0xFF404040u);
}

TEST(VectorCanvas, BadInputDrawsNothingAndNeverCrashes) {
    BitmapData bmp(8, 8, true, 0);
    {
        // A zero matrix collapses the shape to a single point, so there is no area to fill.
        VectorCanvas flat(bmp, Matrix{0, 0, 0, 0, 0, 0});
        flat.beginFill(0xFFFFFF);
        flat.drawRect(0, 0, 8, 8);
    }
    {
        VectorCanvas canvas(bmp);
        canvas.beginFill(0xFFFFFF);
        canvas.drawRect(std::nan(""), 0, 8, 8);
        canvas.lineTo(INFINITY, 3);
        canvas.drawCircle(1e30, 1e30, 1e30);
        Matrix singular{0, 0, 0, 0, 0, 0};
        // One colour and one ratio but no alpha, with a matrix that has no inverse. The rect that
        // follows covers pixel (4, 4), which must still be clear at the end.
        canvas.beginGradientFill(GradientType::LINEAR, {0xFF0000}, {}, {0}, &singular);
        canvas.drawRect(0, 0, 8, 8);
        canvas.beginGradientFill(GradientType::RADIAL, {}, {}, {});
        canvas.drawRect(0, 0, 8, 8);
        canvas.endFill();
    }
    EXPECT_EQ(bmp.getPixel32(4, 4), 0u);
    // A NaN origin, a negative width with an infinite height, and an origin far beyond any pixel
    // coordinate. None of them may let paint reach pixel (4, 4), neither in the first fill nor in
    // the second.
    for (Rectangle clip : {Rectangle{NAN, 0, 4, 4}, Rectangle{0, 0, -4, INFINITY}, Rectangle{1e300, 1e300, 1, 1}}) {
        VectorCanvas canvas(bmp, {}, {}, BlendMode::NORMAL, &clip);
        canvas.beginFill(0xFFFFFF);
        canvas.drawRect(0, 0, 8, 8);
        canvas.endFill();
        canvas.beginFill(0xFFFFFF);  // the context stays usable after a bad clip
        canvas.drawRect(0, 0, 8, 8);
    }
    EXPECT_EQ(bmp.getPixel32(4, 4), 0u);
    // A bitmap without pixels. This canvas has no inner block, so finish() is called by hand and
    // the destructor then runs on a canvas that is already finished.
    BitmapData empty(0, 0);
    VectorCanvas onEmpty(empty);
    onEmpty.beginFill(0);
    onEmpty.drawRect(0, 0, 1, 1);
    onEmpty.finish();
}

TEST(VectorCanvas, LineScaleModeDecidesTheWidthUnderAScale) {
    struct Case {
        const char* name;
        double thickness;
        LineScaleMode mode;
        double width;  // in bitmap pixels: the coverage summed down one column
    };
    // The transform scales by 4 both ways, so NORMAL and VERTICAL turn a thickness of 1 into 4,
    // while NONE keeps its 2. Thickness 0 gives a line one pixel wide whatever the scale.
    const Case cases[] = {
        {"normal scales with the transform", 1, LineScaleMode::NORMAL, 4},
        {"none keeps bitmap pixels", 2, LineScaleMode::NONE, 2},
        {"hairline stays one pixel", 0, LineScaleMode::NORMAL, 1},
        {"vertical follows the y scale", 1, LineScaleMode::VERTICAL, 4},
    };
    for (const Case& c : cases) {
        BitmapData bmp(40, 20, true, 0);
        {
            Matrix m;
            m.scale(4, 4);
            VectorCanvas canvas(bmp, m);
            canvas.lineStyle(c.thickness, 0xFFFFFF, 1, c.mode, CapsStyle::NONE);
            canvas.moveTo(0, 2.5);  // y = 10 on the bitmap
            canvas.lineTo(10, 2.5);
        }
        double coverage = 0;
        // Summing alpha down a column measures width even when the line straddles rows: the
        // hairline covers y 9.5 to 10.5, half of row 9 and half of row 10, which adds up to 1.
        // Column 20 is the middle of the line, away from its ends.
        for (int y = 0; y < 20; ++y) coverage += channel(bmp.getPixel32(20, y), 24) / 255.0;
        EXPECT_NEAR(coverage, c.width, 0.05) << c.name;
    }
}
