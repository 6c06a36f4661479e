/*
 * Loads the sheet image and its XML through VxAtlasFrames and checks the frames that come out:
 * their geometry, the pixels they paint, and the errors a bad description raises. A collection
 * stays attached to its graphic, so a later load of the same image returns the first collection
 * and leaves the new description unread. Several tests therefore create a fresh bitmap wherever
 * the text really has to be parsed. Destroying a collection detaches it, after which the next load
 * builds a new one. The last test looks collections up by border and makes bordered copies.
 */
#include <cmath>

#include "FramesTest.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/bitmap/BitmapData.h"

using namespace vx;

namespace {

const char* kImage = "assets/atlas/sheet.png";
const char* kXml = "assets/atlas/sheet.xml";

// The colour of pixel (x, y) of the fixture image.
uint32_t sheetPixel(int x, int y) { return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 8) << 8 | 0x55u; }

}  // namespace

TEST_F(FramesTest, SparrowFrameGeometry) {
    auto atlas = VxAtlasFrames::fromSparrow(kImage, kXml);
    ASSERT_TRUE(atlas);
    // One expected frame. The region is the rectangle as stored on the sheet, while the offset and
    // source size describe the untrimmed, upright picture, so a turned frame has its width and
    // height swapped between the two.
    struct Expect {
        const char* name;
        VxRect region;
        double ox, oy, sw, sh;
        int angle;
        bool flipX, flipY;
    };
    // The "turned" region is 8 by 12 and its source 12 by 8. "both" is trimmed as well as turned:
    // its 5 by 6 region stands upright as 6 by 5 and sits at (1, 2) in an 8 by 10 source. The
    // region of "edge" ends at column 64 and row 32, yet its source size stays 10 by 10.
    const Expect cases[] = {
        {"idle0000", VxRect(0, 0, 10, 8), 0, 0, 10, 8, 0, false, false},
        {"turned", VxRect(0, 10, 8, 12), 0, 0, 12, 8, -90, false, false},
        {"trimmed", VxRect(10, 10, 6, 5), 2, 3, 10, 8, 0, false, false},
        {"both", VxRect(20, 10, 5, 6), 1, 2, 8, 10, -90, false, false},
        {"mirror", VxRect(30, 10, 10, 8), 0, 0, 10, 8, 0, true, false},
        {"edge", VxRect(60, 28, 4, 4), 0, 0, 10, 10, 0, false, false},
    };
    for (const auto& c : cases) {
        auto f = atlas->getByName(c.name);
        // Must be an ASSERT, because the lines below dereference the frame. The streamed name
        // tells which row of the table failed.
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->get_frame()->x, c.region.x) << c.name;
        EXPECT_EQ(f->get_frame()->y, c.region.y) << c.name;
        EXPECT_EQ(f->get_frame()->width, c.region.width) << c.name;
        EXPECT_EQ(f->get_frame()->height, c.region.height) << c.name;
        EXPECT_EQ(f->offset->x(), c.ox) << c.name;
        EXPECT_EQ(f->offset->y(), c.oy) << c.name;
        EXPECT_EQ(f->sourceSize->x(), c.sw) << c.name;
        EXPECT_EQ(f->sourceSize->y(), c.sh) << c.name;
        EXPECT_EQ(f->angle, c.angle) << c.name;
        EXPECT_EQ(f->flipX, c.flipX) << c.name;
        EXPECT_EQ(f->flipY, c.flipY) << c.name;
    }
    // Only direct SubTexture children count; the first frame of a name wins.
    EXPECT_EQ(atlas->get_numFrames(), 9);
    EXPECT_FALSE(atlas->getByName("nested"));
    EXPECT_FALSE(atlas->getByName("other"));
    EXPECT_EQ(atlas->getByName("idle0000")->get_frame()->width, 10);
    // Frames keep a position as well as a name, and one other frame comes before this one.
    EXPECT_EQ(atlas->getIndexByName("idle0000"), 1);
}

TEST_F(FramesTest, PaintedFramesShowTheSourcePixelsInSourceSpace) {
    auto atlas = VxAtlasFrames::fromSparrow(kImage, kXml);
    // Trimmed: the region lands at its offset inside the untrimmed frame.
    auto trimmed = atlas->getByName("trimmed")->paint();
    // The painted bitmap has the untrimmed width of 10, not the 6 columns stored on the sheet.
    EXPECT_EQ(trimmed->width(), 10);
    // One pixel up and left of the offset (2, 3), so still in the trimmed margin, which must stay
    // fully transparent.
    EXPECT_EQ(trimmed->getPixel32(1, 2), 0u);
    // sheetPixel(10, 10) is 0xFF285055: 10 * 4 = 0x28 in red and 10 * 8 = 0x50 in green. For x
    // below 64 and y below 32 both products fit in a byte, so every position has a colour of its
    // own and a shift by one pixel shows.
    EXPECT_EQ(trimmed->getPixel32(2, 3), sheetPixel(10, 10));
    // The last stored pixel: offset (2, 3) plus (5, 4) in the frame, region origin (10, 10) plus
    // (5, 4) on the sheet.
    EXPECT_EQ(trimmed->getPixel32(7, 7), sheetPixel(15, 14));
    // Stored a quarter turn clockwise: the source's top-left is the region's top-right pixel.
    auto turned = atlas->getByName("turned")->paint();
    ASSERT_EQ(turned->width(), 12);
    ASSERT_EQ(turned->height(), 8);
    // With the region at (0, 10) and 8 wide, source pixel (x, y) comes from sheet pixel (7 - y, 10
    // + x). The three corners checked here give (7, 10), (7, 21) and (0, 10), which no other
    // quarter turn or mirroring would produce.
    EXPECT_EQ(turned->getPixel32(0, 0), sheetPixel(7, 10));
    EXPECT_EQ(turned->getPixel32(11, 0), sheetPixel(7, 21));
    EXPECT_EQ(turned->getPixel32(0, 7), sheetPixel(0, 10));
    // The frame's own flips are applied by paintRotatedAndFlipped only.
    auto mirror = atlas->getByName("mirror");
    EXPECT_EQ(mirror->paint()->getPixel32(0, 0), sheetPixel(30, 10));
    // The region covers columns 30 to 39, so mirroring brings column 39 to the front.
    EXPECT_EQ(mirror->paintRotatedAndFlipped()->getPixel32(0, 0), sheetPixel(39, 10));
    // A horizontal flip asked for by the caller combines with the frame's own one. The two cancel
    // out and column 30 is first again.
    EXPECT_EQ(mirror->paintRotatedAndFlipped(nullptr, nullptr, 0, true)->getPixel32(0, 0), sheetPixel(30, 10));
}

TEST_F(FramesTest, SparrowCollectionIsReusedForItsGraphic) {
    auto atlas = VxAtlasFrames::fromSparrow(kImage, kXml);
    // With a collection already attached, no description is needed at all, and a different one is
    // ignored. The next calls show the same for an empty atlas and even for another sheet format.
    EXPECT_EQ(VxAtlasFrames::fromSparrow(kImage, std::nullopt), atlas);
    EXPECT_EQ(VxAtlasFrames::fromSparrow(kImage, "<TextureAtlas/>"), atlas);
    EXPECT_EQ(VxAtlasFrames::fromSpriteSheetPacker(kImage, "assets/atlas/sheet.txt"), atlas);
    EXPECT_EQ(cache().get(kImage)->get_atlasFrames(), atlas);
    // An image that can't be loaded gives null, not an exception.
    EXPECT_FALSE(VxAtlasFrames::fromSparrow("assets/atlas/missing.png", kXml));
    // A new bitmap has no collection to hand back, so here the absent description does lead to
    // null.
    EXPECT_FALSE(VxAtlasFrames::fromSparrow(platform::BitmapData::create(4, 4), std::nullopt));
}

TEST_F(FramesTest, DestroyedCollectionIsNotHandedOutAgain) {
    auto atlas = VxAtlasFrames::fromSparrow(kImage, kXml);
    atlas->destroy();
    // A second destroy must do nothing harmful.
    atlas->destroy();
    EXPECT_EQ(atlas->get_numFrames(), 0);
    auto again = VxAtlasFrames::fromSparrow(kImage, kXml);
    ASSERT_TRUE(again);
    // The test still holds the old collection, so its address can't be reused and unequal pointers
    // really mean a new object.
    EXPECT_NE(again, atlas);
    EXPECT_EQ(again->get_numFrames(), 9);
}

TEST_F(FramesTest, SparrowTextAttributesAndErrors) {
    // A new bitmap has no collection attached, so the text given with it is parsed.
    auto bitmap = [] { return platform::BitmapData::create(64, 32); };
    auto text = VxAtlasFrames::fromSparrow(bitmap(), R"(<a>
        <SubTexture name="r" x="0" y="0" width="4" height="6" rotated="TRUE" flipX="1"/>
        <SubTexture name="bad" x="1" y="2" width="oops" height="3"
                    frameX="0" frameY="0" frameWidth="w" frameHeight="0x10"/>
    </a>)");
    ASSERT_TRUE(text);
    auto r = text->getByName("r");
    // Neither "TRUE" nor "1" switches a flag on: the frame is neither turned nor flipped.
    EXPECT_EQ(r->angle, 0);
    EXPECT_FALSE(r->flipX);
    // Without frame attributes the source size is taken from the region, here 4 wide.
    EXPECT_EQ(r->sourceSize->x(), 4);
    auto bad = text->getByName("bad");
    // An unreadable region number becomes NaN, which equals nothing, itself included, so only
    // isnan can check it. An unreadable frame size becomes 0 instead, and "0x10" is read as
    // hexadecimal 16.
    EXPECT_TRUE(std::isnan(bad->get_frame()->width));
    EXPECT_EQ(bad->sourceSize->x(), 0);
    EXPECT_EQ(bad->sourceSize->y(), 16);

    // Kept in a variable because the same bitmap is loaded again after the failure.
    auto graphic = platform::BitmapData::create(8, 8);
    try {
        VxAtlasFrames::fromSparrow(graphic, R"(<a><SubTexture name="ok" x="0" y="0" width="1" height="1"/>
            <SubTexture name="cut" x="0" y="0" width="1" height="1" frameX="0"/>
            <SubTexture name="late" x="0" y="0" width="1" height="1"/></a>)");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Having frameX makes the other frame attributes mandatory, and frameY is the first one
        // not found.
        EXPECT_STREQ(e.what(), "SubTexture is missing attribute frameY");
    }
    // The failed parse leaves its collection attached to the graphic, so this call gets it without
    // a description. It holds "ok", read before the error, but neither "cut" nor "late".
    auto partial = VxAtlasFrames::fromSparrow(graphic, std::nullopt);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->get_numFrames(), 1);

    // The first missing one of x, y, width, height (in that order) is named.
    const std::pair<const char*, const char*> missing[] = {
        {R"(<a><SubTexture name="n"/></a>)", "x"},
        {R"(<a><SubTexture name="n" height="1" width="1" x="0"/></a>)", "y"},
        {R"(<a><SubTexture name="n" x="0" y="0"/></a>)", "width"},
        {R"(<a><SubTexture name="n" x="0" y="0" width="1"/></a>)", "height"},
    };
    for (const auto& [xml, attribute] : missing) {
        try {
            // Each case needs its own bitmap: with a shared one the second case would get the
            // collection left by the first and raise no error.
            VxAtlasFrames::fromSparrow(platform::BitmapData::create(2, 2), std::string(xml));
            ADD_FAILURE() << "no error for " << xml;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), std::string("SubTexture is missing attribute ") + attribute) << xml;
        }
    }

    // Mismatched tags are an error, but text without any element is accepted and gives an empty
    // collection.
    EXPECT_THROW(VxAtlasFrames::fromSparrow(platform::BitmapData::create(2, 2), "<a><b></a>"), std::exception);
    auto none = VxAtlasFrames::fromSparrow(platform::BitmapData::create(2, 2), "no xml here");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->get_numFrames(), 0);
}

TEST_F(FramesTest, AtlasBorderLookupAndBorderedCopies) {
    auto graphic = cache().create(16, 16, 0xFF000000);
    auto plain = VxFramesCollection::make<VxAtlasFrames>(graphic);
    plain->addAtlasFrame(VxRect::get(0, 0, 8, 8), VxPoint::get(8, 8), VxPoint::get(0, 0), "a");
    // Border lookup allows a small difference. This border is off by 0.00000005 and still matches
    // (1, 1), while the next is off by 0.0000002 and doesn't.
    auto near = VxFramesCollection::make<VxAtlasFrames>(graphic, VxPoint::get(1.00000005, 1));
    auto far = VxFramesCollection::make<VxAtlasFrames>(graphic, VxPoint::get(1.0000002, 1));
    auto one = VxPoint::get(1, 1);
    EXPECT_EQ(VxAtlasFrames::findFrame(graphic, one.get()), near);
    near->destroy();
    // With the close match destroyed nothing is found: neither the farther border nor the
    // collection without a border may stand in for it.
    EXPECT_FALSE(VxAtlasFrames::findFrame(graphic, one.get()));
    (void)far;

    // addBorder returns the base collection type, so the cast also checks that the copy is an
    // atlas again.
    auto bordered = std::dynamic_pointer_cast<VxAtlasFrames>(plain->addBorder(*one));
    ASSERT_TRUE(bordered);
    // The bordered copy is found again on the second call, not built twice.
    EXPECT_EQ(plain->addBorder(*one), bordered);
    EXPECT_EQ(bordered->border->x(), 1);
    auto a = bordered->getByName("a");
    ASSERT_TRUE(a);
    // The border comes off every side: the 8 by 8 frame at (0, 0) starts at 1 and keeps 8 - 2 = 6
    // pixels of width. The source size shrinks along with it.
    EXPECT_EQ(a->get_frame()->x, 1);
    EXPECT_EQ(a->get_frame()->width, 6);
    EXPECT_EQ(a->sourceSize->x(), 6);
}
