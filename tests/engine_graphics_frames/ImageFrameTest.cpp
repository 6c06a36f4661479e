/*
 * Checks how image frames are built, found again and bordered. A graphic keeps the collections
 * made on it, so asking again for the same region and border returns the same object, and the
 * tests compare pointers to tell reuse from a new build. Empty image frames follow their own
 * matching rule and must not be mistaken for the whole image.
 */
#include "FramesTest.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxImageFrame.h"

using namespace vx;

TEST_F(FramesTest, ImageFramesAreFoundAgainByRegionAndBorder) {
    auto whole = VxImageFrame::fromImage("assets/atlas/sheet.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(VxImageFrame::fromImage("assets/atlas/sheet.png"), whole);
    auto graphic = cache().get("assets/atlas/sheet.png");
    EXPECT_EQ(graphic->get_imageFrame(), whole);
    EXPECT_EQ(whole->get_frame()->get_frame()->width, 64);

    // A zero size means "up to the edge": on the 64 by 32 sheet, starting at 10, 10 leaves 54 by
    // 22.
    auto region = VxRect::get(10, 10, 0, 0);
    auto stretched = VxImageFrame::fromRectangle("assets/atlas/sheet.png", region);
    EXPECT_EQ(stretched->get_frame()->get_frame()->width, 54);
    EXPECT_EQ(stretched->get_frame()->get_frame()->height, 22);
    // A zero-sized region never finds the stretched one, so it builds again.
    EXPECT_NE(VxImageFrame::fromRectangle("assets/atlas/sheet.png", VxRect::get(10, 10, 0, 0)), stretched);

    auto zero = VxPoint::get(0, 0);
    struct Case {
        double dx;
        bool equal;
    };
    // The two values lie on either side of the comparison's tolerance, for region sizes and
    // borders alike, so small rounding errors don't lead to a second collection.
    for (Case c : {Case{5e-8, true}, Case{2e-7, false}}) {
        auto r = VxRect::get(0, 0, 64 + c.dx, 32);
        EXPECT_EQ(whole->equals(*r, *zero), c.equal) << c.dx;
        auto b = VxPoint::get(c.dx, 0);
        auto full = VxRect::get(0, 0, 64, 32);
        EXPECT_EQ(whole->equals(*full, *b), c.equal) << c.dx;
    }
}

TEST_F(FramesTest, EmptyImageFramesMatchBySizeOnly) {
    auto graphic = cache().create(32, 32, 0xFF000000);
    // The positions 5, 5 and 0, 0 differ but the sizes agree, so the second call returns the first
    // collection.
    auto a = VxImageFrame::fromEmptyFrame(graphic, VxRect::get(5, 5, 32, 32).get());
    auto b = VxImageFrame::fromEmptyFrame(graphic, VxRect::get(0, 0, 32, 32).get());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->get_frame()->type, VxFrame::EMPTY);
    // The empty collection has the whole graphic's size but is no image frame of it.
    auto whole = VxRect::get(0, 0, 0, 0);
    EXPECT_FALSE(VxImageFrame::findFrame(graphic, *whole));
    EXPECT_NE(graphic->get_imageFrame(), a);
    EXPECT_FALSE(VxImageFrame::fromEmptyFrame(nullptr, whole.get()));
}

TEST_F(FramesTest, ImageFrameBorders) {
    auto graphic = cache().create(20, 20, 0xFF000000);
    auto image = graphic->get_imageFrame();
    auto one = VxPoint::get(1, 1);
    auto bordered = std::dynamic_pointer_cast<VxImageFrame>(image->addBorder(*one));
    // addBorder returns the base collection type, hence the cast.
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->border->x(), 1);
    EXPECT_EQ(bordered->get_frame()->get_frame()->x, 1);
    // A border takes pixels from both sides: 20 - 2 * 1 = 18.
    EXPECT_EQ(bordered->get_frame()->get_frame()->width, 18);
    auto twice = std::dynamic_pointer_cast<VxImageFrame>(bordered->addBorder(*one));
    // Borders add up, so a second one of 1 makes 2 and leaves 20 - 2 * 2 = 16.
    EXPECT_EQ(twice->border->x(), 2);
    EXPECT_EQ(twice->get_frame()->get_frame()->width, 16);
}
