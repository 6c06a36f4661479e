/*
 * Checks how an anchor places one object against another, and how it is flipped, copied and
 * destroyed. For each axis a side picks a point on the destination, a flush picks the point of the
 * thing that meets it, and an offset is added at the end. Flipping and cloning start from one
 * shared anchor, which is destroyed last because it places and copies nothing afterwards. The last
 * test pins defaults and enum values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/VxObject.h"
#include "engine/ui/cursor/SortMethod.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/util/Rounding.h"
#include "engine/ui/util/XY.h"
#include "engine/ui/widgets/LineAxis.h"

using namespace vx;

TEST(Anchor, PlacesThingAgainstDestination) {
    // Destination at (100, 50), 40 x 20; thing 10 x 6.
    struct Case {
        const char *xSide, *ySide, *xFlush, *yFlush;
        double xOffset, yOffset;
        double x, y;
    };
    // Each result is side + offset - flush. Centred x is 100 + 20 - 5 = 115, and the last row
    // gives 140 - 1 - 5 = 134. In the third row y is 70 + 2 - 6 = 66.
    const Case cases[] = {
        {"right", "top", "left", "top", 4, 0, 144, 50},           // 4 right of the right edge
        {"center", "center", "center", "center", 0, 0, 115, 57},  // centred
        {"left", "bottom", "right", "bottom", 0, 2, 90, 66},
        {"middle", "middle", "middle", "middle", 1, 1, 101, 51},  // unknown sides: left/top, no flush
        {"right", "bottom", "center", "center", -1, -1, 134, 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xSide) + "/" + c.xFlush);
        VxObject destination(100, 50, 40, 20), thing(0, 0, 10, 6);
        Anchor(c.xOffset, c.yOffset, c.xSide, c.ySide, c.xFlush, c.yFlush).anchorThing(thing, destination);
        EXPECT_DOUBLE_EQ(thing.x, c.x);
        EXPECT_DOUBLE_EQ(thing.y, c.y);
    }
}

TEST(Anchor, FlippedClonedAndDestroyed) {
    Anchor a(5, 3, Anchor::LEFT, Anchor::TOP, Anchor::RIGHT, Anchor::BOTTOM);
    auto flipped = a.getFlipped(true, false);
    EXPECT_EQ(flipped->x->side, "right");
    EXPECT_EQ(flipped->x->flush, "left");
    EXPECT_EQ(flipped->x->offset, -5);
    EXPECT_EQ(flipped->y->side, "top");
    EXPECT_EQ(flipped->y->flush, "bottom");
    EXPECT_EQ(flipped->y->offset, 3);
    EXPECT_EQ(a.x->side, "left");  // the receiver is unchanged

    // A given anchor is filled and returned instead of a new one, and its points are reused, so
    // pointers to them stay valid.
    auto rec = std::make_shared<Anchor>(0, 0, "", "", "", "");
    auto xPoint = rec->x;
    EXPECT_EQ(a.getFlipped(false, true, rec), rec);
    EXPECT_EQ(rec->x, xPoint);
    EXPECT_EQ(rec->y->side, "bottom");
    EXPECT_EQ(rec->y->offset, -3);

    auto copy = a.clone();
    // The copy has points of its own, so changing one anchor leaves the other alone.
    EXPECT_NE(copy->x, a.x);
    EXPECT_EQ(copy->x->flush, a.x->flush);
    EXPECT_EQ(copy->y->offset, a.y->offset);

    // Only the four edges have an opposite; any other text, even an empty one, comes back
    // unchanged.
    for (const auto& [side, flipped] :
         std::initializer_list<std::pair<std::string, std::string>>{{"left", "right"},
                                                                    {"right", "left"},
                                                                    {"top", "bottom"},
                                                                    {"bottom", "top"},
                                                                    {"center", "center"},
                                                                    {"unknown", "unknown"},
                                                                    {"", ""}})
        EXPECT_EQ(Anchor::flipAnchorSide(side), flipped);

    a.destroy();
    EXPECT_EQ(a.x, nullptr);
    VxObject thing(7, 8, 1, 1), destination;
    a.anchorThing(thing, destination);  // a destroyed anchor places nothing
    EXPECT_EQ(thing.x, 7);
    EXPECT_EQ(a.getFlipped(true, true), nullptr);
    EXPECT_EQ(a.clone(), nullptr);
    // A second destroy must do no harm, since the points are already gone.
    a.destroy();
}

TEST(Anchor, PointDefaultsAndEnumOrder) {
    AnchorPoint p;
    EXPECT_EQ(p.offset, 0);
    EXPECT_EQ(p.side, "center");
    EXPECT_EQ(static_cast<int>(XY::Y), 1);
    EXPECT_EQ(static_cast<int>(Rounding::None), 3);
    EXPECT_EQ(static_cast<int>(SortMethod::ID), 1);
    EXPECT_EQ(static_cast<int>(LineAxis::VERTICAL), 1);
}
