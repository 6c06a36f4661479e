/*
 * Runs the atlas readers for packer text, TexturePacker JSON and XML, and LibGDX text over fixture
 * files and short inline texts, and compares the resulting frames with a table of expected
 * geometry. Malformed or incomplete input is part of the tables, since readers differ in what they
 * skip, zero or throw on. An atlas is remembered by its graphic, so the tests pass a new bitmap
 * wherever a description must really be read.
 */
#include "FramesTest.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/Json.h"

using namespace vx;

namespace {

struct Geometry {
    const char* name;
    // Region in the sheet, then offset (ox, oy) and source size (sw, sh). The tables fill these by
    // position, so the order of the fields must not change.
    double x, y, w, h;
    double ox, oy, sw, sh;
    int angle;
};

// Looks up only the frames listed, so callers that must rule out extra frames also check the
// count.
void expectFrames(const VxAtlasFrames::Ptr& atlas, std::initializer_list<Geometry> expected) {
    ASSERT_TRUE(atlas);
    for (const auto& g : expected) {
        auto f = atlas->getByName(g.name);
        ASSERT_TRUE(f) << g.name;
        EXPECT_EQ(f->get_frame()->x, g.x) << g.name;
        EXPECT_EQ(f->get_frame()->y, g.y) << g.name;
        EXPECT_EQ(f->get_frame()->width, g.w) << g.name;
        EXPECT_EQ(f->get_frame()->height, g.h) << g.name;
        EXPECT_EQ(f->offset->x(), g.ox) << g.name;
        EXPECT_EQ(f->offset->y(), g.oy) << g.name;
        EXPECT_EQ(f->sourceSize->x(), g.sw) << g.name;
        EXPECT_EQ(f->sourceSize->y(), g.sh) << g.name;
        EXPECT_EQ(f->angle, g.angle) << g.name;
    }
}

// A new bitmap on each call, which keeps an atlas made on an earlier one from being returned.
std::shared_ptr<platform::BitmapData> sheet() { return platform::BitmapData::create(64, 64); }

}  // namespace

TEST_F(FramesTest, PackerText) {
    auto atlas = VxAtlasFrames::fromSpriteSheetPacker("assets/atlas/sheet.png", "assets/atlas/sheet.txt");
    // This sheet is 32 high, so the arrow's 40 pixels from y = 20 are cut to 12, while its source
    // size stays 40.
    expectFrames(atlas, {{"arrow", 10, 20, 30, 12, 0, 0, 30, 40, 0},
                         {"left", 0, 0, 8, 0, 0, 0, 8, 0, 0},
                         {"nofields", 0, 0, 0, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(atlas->get_numFrames(), 3);

    auto crlf = VxAtlasFrames::fromSpriteSheetPacker(sheet(), "assets/atlas/sheet-crlf.txt");
    // On the 64 by 64 sheet the same arrow ends at 60 and keeps its full height.
    expectFrames(crlf, {{"arrow", 10, 20, 30, 40, 0, 0, 30, 40, 0}, {"left", 0, 0, 8, 8, 0, 0, 8, 8, 0}});
    EXPECT_EQ(crlf->get_numFrames(), 2);
}

TEST_F(FramesTest, TexturePackerJsonArrayAndHashGiveTheSameFrames) {
    for (const char* file : {"assets/atlas/sheet-array.json", "assets/atlas/sheet-hash.json"}) {
        auto atlas = VxAtlasFrames::fromTexturePackerJson(sheet(), std::string(file));
        // Turned frames get the angle -90, and the fractional x of 1.5 is kept rather than
        // rounded.
        expectFrames(atlas, {{"a", 0, 0, 10, 8, 0, 0, 10, 8, 0},
                             {"b", 10, 10, 20, 30, 2, 3, 34, 26, -90},
                             {"c", 1.5, 0, 2, 2, 0, 0, 2, 2, -90}});
        EXPECT_EQ(atlas->get_numFrames(), 3) << file;
    }
    auto parsed = platform::parseJson(R"({"frames": [{"frame": {"x": 1, "y": 1, "w": 2, "h": 2},
        "sourceSize": {"w": 2, "h": 2}, "spriteSourceSize": {"x": 0, "y": 0}}, {"filename": "broken"}]})");
    auto unnamed = VxAtlasFrames::fromTexturePackerJsonValue(sheet(), parsed);
    ASSERT_TRUE(unnamed);
    // The entry without geometry is skipped, while the one without a file name is kept as an
    // unnamed frame.
    EXPECT_EQ(unnamed->get_numFrames(), 1);
    EXPECT_FALSE(unnamed->frames[0]->name);

    auto bitmap = sheet();
    auto empty = VxAtlasFrames::fromTexturePackerJson(bitmap, std::string(R"({"meta": {}})"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->get_numFrames(), 0);
    // The text differs but the bitmap is the same, so the atlas already made on it is returned.
    EXPECT_EQ(VxAtlasFrames::fromTexturePackerJson(bitmap, std::string("{}")), empty);
    // A new bitmap is needed here: with the earlier one the stored atlas would come back and the
    // broken text would go unread.
    EXPECT_THROW(VxAtlasFrames::fromTexturePackerJson(sheet(), std::string("{")), std::exception);
}

TEST_F(FramesTest, TexturePackerXml) {
    auto atlas = VxAtlasFrames::fromTexturePackerXml(sheet(), "assets/atlas/sheet-tp.xml");
    expectFrames(atlas, {{"plain", 0, 0, 10, 8, 0, 0, 10, 8, 0},
                         {"trim", 10, 0, 6, 5, 2, 3, 10, 8, 0},
                         {"turned", 20, 0, 8, 12, 0, 0, 8, 12, -90},
                         {"notTurned", 30, 0, 8, 12, 0, 0, 8, 12, 0},
                         {"onlyOX", 40, 0, 4, 4, 1, 0, 0, 0, 0}});
    // An empty description gives an atlas with no frames, not null.
    auto none = VxAtlasFrames::fromTexturePackerXml(sheet(), "");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->get_numFrames(), 0);
}

TEST_F(FramesTest, LibGdxText) {
    auto atlas = VxAtlasFrames::fromLibGdx(sheet(), "assets/atlas/sheet.atlas");
    // Turned LibGDX regions carry the angle 90, where the TexturePacker readers give -90.
    expectFrames(atlas, {{"plain", 0, 0, 30, 40, 2, 7, 40, 50, 0},
                         {"walk_3", 32, 0, 10, 8, 0, 0, 10, 8, 90},
                         {"odd_null", 50, 0, 4, 4, 0, 0, 4, 4, 0}});
    EXPECT_EQ(atlas->get_numFrames(), 3);

    // A header of five lines (the fourth is not "repeat:"), and lines missing their separators.
    auto five = VxAtlasFrames::fromLibGdx(sheet(),
                                          "sheet.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear\n"
                                          "repeat: none\nbox\n  rotate: false\n  xy 3 4\nsize: 5, 6\n"
                                          "orig: 5, 6\n  offset: 0, 0\n  index: -1\n");
    // "xy 3 4" has neither colon nor comma, so the position falls back to 0, 0 and reading goes on
    // with the size. The index -1 adds nothing to the name.
    expectFrames(five, {{"box", 0, 0, 5, 6, 0, 0, 5, 6, 0}});
    // Two lines are fewer than a header needs, which gives an empty atlas instead of an error.
    auto shortText = VxAtlasFrames::fromLibGdx(sheet(), "a\nb");
    ASSERT_TRUE(shortText);
    EXPECT_EQ(shortText->get_numFrames(), 0);
    // Leading spaces and the label are passed over, and a negative number keeps its sign.
    EXPECT_EQ(VxAtlasFrames::getDimensions("  xy: 12, -3").x, 12);
    EXPECT_EQ(VxAtlasFrames::getDimensions("  xy: 12, -3").y, -3);
}
