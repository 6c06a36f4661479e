/*
 * Checks sprite sheets and icons by reading back what was drawn or written. Frame names are
 * compared with fixed strings, and figure placement is measured from the pixels of drawn frames.
 * Two sheet formats are written through one pack, loaded from disk and compared with the source
 * frames pixel by pixel. Icon output is produced twice in separate folders to show that it repeats
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/bitmap/Png.h"
#include "platform/runtime/Json.h"
#include "tests/support/TempFolder.h"
#include "tools/assetgen/art/Icons.h"
#include "tools/assetgen/art/Sheet.h"
#include "tools/assetgen/common/Pack.h"

namespace art = assetgen::art;

namespace {

// Edges are inclusive pixel positions; -1 means no visible pixel was found.
struct Bounds {
    int left = -1, top = -1, right = -1, bottom = -1;
};

// Any nonzero alpha counts as visible. Rows run top down, so the first hit fixes the top and the
// latest hit the bottom, while left and right must be compared on every hit.
Bounds opaqueBounds(const platform::BitmapData& image) {
    Bounds b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.getPixel32(x, y) >> 24) {
                if (b.left < 0 || x < b.left) b.left = x;
                if (b.top < 0) b.top = y;
                b.right = std::max(b.right, x);
                b.bottom = y;
            }
    return b;
}

// A file that can't be opened gives an empty string, so callers have to check for that themselves.
// Binary mode keeps newline translation out of the byte comparison.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A block whose bottom-left corner sits on the anchor.
void block(art::Pen& pen, const art::Step&) { pen.rect(0, -12, 12, 12, 0xFF0000); }

}  // namespace

// A prefix that already ends in 0 is followed by three digits and the others by four, so all names
// end in four digits: "BF NOTE UP0" with 12 gives "BF NOTE UP0012", and "up_" with 2 gives
// "up_0002".
TEST(ArtSheet, FrameNamesKeepTheDigitThatPrefixesSupply) {
    struct Case {
        const char* prefix;
        int index;
        const char* name;
    } cases[] = {
        {"BF NOTE UP0", 0, "BF NOTE UP0000"},           {"BF NOTE UP0", 12, "BF NOTE UP0012"},
        {"GF Dancing Beat", 30, "GF Dancing Beat0030"}, {"up_", 2, "up_0002"},
        {"halloweem bg0", 1, "halloweem bg0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(art::frameName(c.prefix, c.index), c.name) << c.prefix;
    // the sung prefix must not swallow the miss frames
    EXPECT_NE(art::frameName("BF NOTE UP MISS", 0).rfind("BF NOTE UP0", 0), 0u);
}

// The game draws a frame at (x - offset) and, when the sprite is flipped, mirrors
// the frame box; pixel sheets are enlarged six times. Either way the figure must
// land on the same spot for every animation.
TEST(ArtSheet, OffsetsKeepTheFigurePlanted) {
    // The animations differ only in name and offsets. The first has zero offsets and sets the
    // position the others must match.
    const std::vector<art::AnimSpec> anims{{"a", art::Move::Idle, 0, 1, 0, 0},
                                           {"b", art::Move::Idle, 0, 1, 37, -50},
                                           {"c", art::Move::Idle, 0, 1, -250, 71}};
    struct Case {
        const char* name;
        art::FrameBox box;
        double unit;
    } cases[] = {
        {"plain", {40, 60, 5, false, false}, 1},
        {"mirrored", {40, 60, 5, true, false}, 1},
        {"pixel", {10, 20, 2, false, true}, 6},
    };
    for (const auto& c : cases) {
        const auto frames = art::drawFrames(c.box, anims, block);
        ASSERT_EQ(frames.size(), anims.size());
        double firstX = 0, firstY = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            const auto& image = *frames[i].second;
            const Bounds b = opaqueBounds(image);
            // Stops before the -1 edges of an empty frame enter the arithmetic below.
            ASSERT_GE(b.left, 0) << c.name << ": block drawn outside frame " << frames[i].first;
            // Flipping moves column p to width - 1 - p, so the rightmost visible column becomes
            // the left edge: in a frame 100 wide, column 59 lands on 40.
            const double left = c.box.mirrored ? image.width() - 1 - b.right : b.left;
            // Image positions are scaled to screen units before the offset, which is already in
            // screen units, is subtracted.
            const double x = left * c.unit - anims[i].ox, y = b.bottom * c.unit - anims[i].oy;
            if (i == 0) {
                firstX = x;
                firstY = y;
            }
            // Half a unit allows for offsets that aren't whole sheet pixels. At unit 6 an offset
            // of 37 can only be met by a multiple such as 36, which misses by 1 and stays within
            // 3.
            EXPECT_NEAR(x, firstX, c.unit / 2) << c.name << " " << frames[i].first;
            EXPECT_NEAR(y, firstY, c.unit / 2) << c.name << " " << frames[i].first;
        }
    }
}

// Rebuilds every frame from the written sheet and its description and compares pixels.
TEST(ArtSheet, JsonAndPackerSheetsGiveBackEveryFrame) {
    art::Frames frames;
    // The last colour is half transparent, so partial alpha has to survive the trip through the
    // PNG too.
    const uint32_t colors[] = {0xFFFF0000, 0xFF00FF00, 0xFFFF0000, 0x800000FF};
    for (int i = 0; i < 4; ++i) {
        auto image = art::blank(30 + i, 20);
        image->fillRect({double(3 + i), 4, 10, double(5 + (i % 2 ? 0 : 3))}, colors[i]);
        frames.emplace_back(art::frameName("f", i), image);
    }
    frames.emplace_back("copy", frames[0].second);  // identical pixels share one region

    const vx::test::TempFolder temp("vexo-art-sheets");
    const auto& root = temp.path();
    assetgen::Pack pack(root);
    art::writeTexturePackerJson(pack, "t/sheet", frames);
    art::writePackerText(pack, "p/sheet", frames);

    auto sheet = platform::loadPng((root / "t/sheet.png").string());
    auto json = platform::parseJson(readFile(root / "t/sheet.json")).get("frames");
    ASSERT_EQ(json.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        auto entry = json.at(i);
        EXPECT_EQ(entry.get("filename").asString(), frames[i].first);
        // "frame" is the region in the sheet, "spriteSourceSize" places that region inside the
        // original frame, and "sourceSize" is the full frame before trimming.
        auto f = entry.get("frame"), inner = entry.get("spriteSourceSize"), size = entry.get("sourceSize");
        const auto& source = *frames[i].second;
        EXPECT_EQ(size.get("w").asInt(), source.width());
        EXPECT_EQ(size.get("h").asInt(), source.height());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                // Moves a source pixel into the trimmed region. With an inset of 3 and a region 10
                // wide, x = 2 gives -1 and lies outside, while x = 12 gives 9, the last column
                // inside.
                const int sx = x - inner.get("x").asInt(), sy = y - inner.get("y").asInt();
                const bool inside = sx >= 0 && sy >= 0 && sx < f.get("w").asInt() && sy < f.get("h").asInt();
                // Pixels outside the region read as 0, so trimming may only drop pixels whose
                // whole value is 0.
                const uint32_t got = inside ? sheet->getPixel32(f.get("x").asInt() + sx, f.get("y").asInt() + sy) : 0;
                ASSERT_EQ(got, source.getPixel32(x, y)) << frames[i].first << " at " << x << "," << y;
            }
    }
    // Entry 4 is the copy of entry 0, so both must point at the same sheet origin.
    EXPECT_EQ(json.at(0).get("frame").get("x").asInt(), json.at(4).get("frame").get("x").asInt());
    EXPECT_EQ(json.at(0).get("frame").get("y").asInt(), json.at(4).get("frame").get("y").asInt());

    auto packed = platform::loadPng((root / "p/sheet.png").string());
    std::istringstream lines(readFile(root / "p/sheet.txt"));
    std::string line;
    size_t count = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(count, frames.size());
        // A line reads "name = x y w h", and the 3 skips the " = " separator.
        std::istringstream fields(line.substr(line.find(" = ") + 3));
        int x, y, w, h;
        fields >> x >> y >> w >> h;
        EXPECT_EQ(line.substr(0, line.find(" = ")), frames[count].first);
        const auto& source = *frames[count].second;
        // This format stores frames untrimmed, so the pixels can be compared without an inset.
        ASSERT_EQ(w, source.width());
        ASSERT_EQ(h, source.height());
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) ASSERT_EQ(packed->getPixel32(x + px, y + py), source.getPixel32(px, py));
        ++count;
    }
    // The loop stops on surplus lines; this catches missing ones.
    EXPECT_EQ(count, frames.size());
}

TEST(ArtSheet, DrawingTwiceGivesTheSameBytes) {
    const vx::test::TempFolder tempA("vexo-art-icons-a"), tempB("vexo-art-icons-b");
    const auto &a = tempA.path(), &b = tempB.path();
    assetgen::Pack first(a), second(b);
    art::generateIconGrid(first);
    art::generateIconGrid(second);
    const std::string rel = "assets/images/iconGrid.png";
    const std::string bytes = readFile(a / rel);
    // Two unreadable files would both come back empty and compare equal.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, readFile(b / rel));
    auto grid = platform::loadPng((a / rel).string());
    // Integer division counts only whole 150-pixel cells, so leftover margins add nothing.
    EXPECT_GE((grid->width() / 150) * (grid->height() / 150), 28);
}
