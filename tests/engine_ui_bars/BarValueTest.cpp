/*
 * Follows a number from the setter to the drawn region: the range check, clamping, truncation to a
 * whole percent, snapping to divisions, and the rectangle each fill direction derives from the
 * result. Values enter through set_value, set_percent or a property name, and the tests read back
 * the value, the percent, filledBarRect and the clip of the front frame. The expected sizes depend
 * on the exact rounding at each stage, so a changed rounding rule shows up as a width that is off
 * by one pixel or a whole division.
 */
#include <cmath>

#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "tests/engine_ui_bars/BarFixture.h"

using vx::VxBar;
using D = vx::VxBarFillDirection;

TEST_F(BarTest, DefaultBarIsAHundredByTenFromZeroToAHundred) {
    auto b = bar();
    EXPECT_EQ(b->barWidth, 100);
    EXPECT_EQ(b->barHeight, 10);
    EXPECT_EQ(b->fillDirection, D::LEFT_TO_RIGHT);
    EXPECT_EQ(b->min, 0);
    EXPECT_EQ(b->max, 100);
    EXPECT_EQ(b->value, 0);
    EXPECT_EQ(b->get_percent(), 0);
    EXPECT_EQ(b->pct, 1);
    EXPECT_EQ(b->pxPerPercent, 1);
    EXPECT_EQ(b->toString(), "(min: 0 | max: 100 | range: 100 | %: 1 | px/%: 1 | value: 0)");
    EXPECT_EQ(b->frameWidth, 100);
    EXPECT_EQ(b->frameHeight, 10);
}

TEST_F(BarTest, RangeAtOrBelowMinThrowsAndChangesNothing) {
    auto b = bar();
    // Covers an equal and a reversed pair. The old limits 0 and 100 must survive both, so a
    // rejected range may not leave one limit changed.
    for (auto [lo, hi] : {std::pair{5.0, 5.0}, std::pair{6.0, 5.0}}) {
        try {
            b->setRange(lo, hi);
            ADD_FAILURE() << "no throw for " << lo << ", " << hi;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "VxBar: max cannot be less than or equal to min");
        }
        EXPECT_EQ(b->min, 0);
        EXPECT_EQ(b->max, 100);
    }
    EXPECT_THROW(bar(0, 0, D::LEFT_TO_RIGHT, 100, 10, nullptr, "", 3, 3), std::runtime_error);
}

TEST_F(BarTest, ValueClampsFiresEndCallbacksEveryTimeAndKillsOnEmpty) {
    auto b = bar();
    int empties = 0, fills = 0;
    b->setCallbacks([&] { ++empties; }, [&] { ++fills; });
    // The setter returns its argument, 150, while the stored value is clamped to 100. Code that
    // needs the real value has to read the field.
    EXPECT_EQ(b->set_value(150), 150);
    EXPECT_EQ(b->value, 100);
    EXPECT_EQ(b->get_percent(), 100);
    // The bar is already full, yet the callback fires again: it follows each assignment that ends
    // at a limit, not just the moment of getting there.
    b->set_value(100);
    EXPECT_EQ(fills, 2);
    b->set_value(-3);
    EXPECT_EQ(b->value, 0);
    EXPECT_EQ(empties, 1);
    EXPECT_TRUE(b->alive);

    // A later call keeps the callbacks it is not given.
    b->setCallbacks(nullptr, nullptr, true);
    // The bar is empty when the kill flag is passed, and it stays alive until a later assignment
    // empties it again. That second emptying also runs the callback from the first setCallbacks
    // call.
    b->set_value(50);
    EXPECT_TRUE(b->alive);
    b->set_value(0);
    EXPECT_EQ(empties, 2);
    EXPECT_FALSE(b->alive);
    EXPECT_FALSE(b->exists);

    // NaN is neither below min nor above max, so it is stored as it is. Setting a range afterwards
    // brings the value back to the minimum.
    b->set_value(NAN);
    EXPECT_TRUE(std::isnan(b->value));
    b->setRange(0, 10);
    EXPECT_EQ(b->value, 0);
}

TEST_F(BarTest, PercentIsWholeAndOnlyAcceptedInsideZeroToAHundred) {
    auto b = bar(0, 0, D::LEFT_TO_RIGHT, 100, 10, nullptr, "", 0, 2);
    // 1.999 of 2 is 99.95 percent and reads as 99; 0.015 of 2 is 0.75 percent and reads as 0. The
    // percent is cut, not rounded.
    b->set_value(1.999);
    EXPECT_EQ(b->get_percent(), 99);
    b->set_value(0.015);
    EXPECT_EQ(b->get_percent(), 0);

    auto tens = bar(0, 0, D::LEFT_TO_RIGHT, 100, 10, nullptr, "", 10, 20);
    EXPECT_EQ(tens->value, 10);
    // Percent counts from min: 10 + 50% of the range 10 = 15. The rejected -1 and 101 are still
    // returned, but the value stays at 15.
    EXPECT_EQ(tens->set_percent(50), 50);
    EXPECT_EQ(tens->value, 15);
    EXPECT_EQ(tens->set_percent(-1), -1);
    EXPECT_EQ(tens->set_percent(101), 101);
    EXPECT_EQ(tens->value, 15);
}

TEST_F(BarTest, FilledLengthSnapsToDivisions) {
    struct Case {
        int width;
        double max, value;
        int divisions;
        double filled;
    };
    // The share of the range is cut to whole divisions first, and the pixel length is rounded
    // after that. With 3 divisions 0.333 gives 0.999, so 0 divisions; 0.34 gives 1.02, so 1
    // division of 200 / 3 = 66.7, rounded to 67. With 7, 0.5 gives 3.5, so 3 divisions or 85.7,
    // rounded to 86. At 601 px, 50 of 100 divisions are 300.5, rounded to 301. Counts of 0 and -4
    // are replaced by 100.
    for (const Case& c : {Case{200, 1, 0.333, 3, 0}, Case{200, 1, 0.34, 3, 67}, Case{200, 1, 0.5, 7, 86},
                          Case{601, 2, 1, 100, 301}, Case{200, 1, 0.5, 0, 100}, Case{200, 1, 0.5, -4, 100}}) {
        auto b = bar(0, 0, D::LEFT_TO_RIGHT, c.width, 10, nullptr, "", 0, c.max);
        b->set_numDivisions(c.divisions);
        b->set_value(c.value);
        EXPECT_EQ(b->filledBarRect().width, c.filled) << c.width << " px, " << c.divisions << " divisions";
        EXPECT_EQ(b->numDivisions, c.divisions > 0 ? c.divisions : 100);
    }
}

TEST_F(BarTest, EveryDirectionPlacesTheFilledRegionAndItsClippedFrame) {
    struct Case {
        D direction;
        double value;
        double x, y, w, h;      // filled region
        double pointX, pointY;  // where blit mode copies it
    };
    // 200 px along the fill axis, 10 across, 200 divisions (one pixel each).
    const Case cases[] = {
        {D::LEFT_TO_RIGHT, 0.33, 0, 0, 66, 10, 0, 0},
        {D::RIGHT_TO_LEFT, 0.33, 134, 0, 66, 10, 134, 0},
        {D::TOP_TO_BOTTOM, 0.33, 0, 0, 10, 66, 0, 0},
        {D::BOTTOM_TO_TOP, 0.33, 0, 134, 10, 66, 0, 134},
        {D::HORIZONTAL_INSIDE_OUT, 0.335, 66, 0, 67, 10, 66, 0},
        {D::HORIZONTAL_OUTSIDE_IN, 0.33, 0, 0, 134, 10, 33, 0},
        {D::VERTICAL_INSIDE_OUT, 0.335, 0, 66, 10, 67, 0, 66},
        {D::VERTICAL_OUTSIDE_IN, 0.33, 0, 0, 10, 134, 0, 33},
    };
    // 0.33 of 200 px is 66, so filling from the far end starts at 200 - 66 = 134. Inside out
    // centres 67 px at (200 - 67) / 2 = 66.5, cut to 66. Outside in has the region shrink to 200 -
    // 66 = 134 px taken from 0, and blit mode copies it to (200 - 134) / 2 = 33.
    for (const Case& c : cases) {
        // True for the vertical directions, where width and height are swapped so that the 200 px
        // lie along the fill axis.
        bool across = c.direction == D::TOP_TO_BOTTOM || c.direction == D::BOTTOM_TO_TOP ||
                      c.direction == D::VERTICAL_INSIDE_OUT || c.direction == D::VERTICAL_OUTSIDE_IN;
        auto b = bar(0, 0, c.direction, across ? 10 : 200, across ? 200 : 10, nullptr, "", 0, 1);
        b->set_numDivisions(200);
        b->set_value(c.value);
        SCOPED_TRACE(int(c.direction));
        const auto& r = b->filledBarRect();
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.w);
        EXPECT_EQ(r.height, c.h);
        EXPECT_EQ(b->filledBarPoint().x, c.pointX);
        EXPECT_EQ(b->filledBarPoint().y, c.pointY);
        ASSERT_TRUE(b->frontFrame());
        // The clip that tile mode draws has to match filledBarRect, or the two render modes would
        // show different fills.
        const auto& clip = *b->frontFrame()->get_frame();
        EXPECT_EQ(clip.x, c.x);
        EXPECT_EQ(clip.y, c.y);
        EXPECT_EQ(clip.width, c.w);
        EXPECT_EQ(clip.height, c.h);
        // Comes from the length, 200 / 100 = 2, and not from the 200 divisions, which would give
        // 1.
        EXPECT_EQ(b->pxPerPercent, 2);
    }
}

TEST_F(BarTest, TileModeDrawsTheFilledPartOnlyAbovePercentZero) {
    auto b = bar(10, 10);
    auto empty = drawnGraphics(*b);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->key, std::optional<std::string>("empty: 100x10:0xFF005100"));

    b->set_value(50);
    auto both = drawnGraphics(*b);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]->key, std::optional<std::string>("filled: 100x10:0xFF00F400"));

    b->set_value(0.5);  // a fill below one percent is not drawn
    EXPECT_EQ(drawnGraphics(*b).size(), 1u);

    auto pixels = b->get_pixels();
    auto other = platform::BitmapData::create(3, 3);
    // The setter hands its argument back, but the bar keeps its own bitmap.
    EXPECT_EQ(b->set_pixels(other), other);
    EXPECT_EQ(b->get_pixels(), pixels);
}

TEST_F(BarTest, ValueAndPercentAreReachableByName) {
    auto b = bar();
    EXPECT_TRUE(platform::setProperty(*b, "percent", 40));
    EXPECT_EQ(b->value, 40);
    // Access by name goes through the same clamping as set_value: 250 is stored as 100.
    EXPECT_TRUE(platform::setProperty(*b, "value", 250));
    EXPECT_EQ(platform::getProperty(*b, "value").asFloat(), 100);
    EXPECT_EQ(platform::getProperty(*b, "percent").asFloat(), 100);
}

TEST_F(BarTest, DestroyIsSafeTwiceAndAfterwardsDrawsNothing) {
    auto b = bar();
    // Gives the bar a position offset, so that destroy has something to release and the second
    // call meets a bar that has already let go of it.
    b->trackParent(1, 2);
    b->destroy();
    b->destroy();
    EXPECT_FALSE(b->positionOffset);
    EXPECT_TRUE(drawnGraphics(*b).empty());
}
