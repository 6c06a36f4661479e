// The embedded engine images whose pixels the engine relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/assets/AssetId.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/bitmap/Png.h"
#include "platform/files/Files.h"
#include "platform/sound/OggDecoder.h"
#include "tests/assetgen/AtlasFrames.h"
#include "tests/support/BuiltInTable.h"

using platform::EmbeddedResources;

namespace {

// Gives each test a freshly filled resource table and empties it afterwards. The table is shared
// by the whole process, so entries left behind would reach later tests.
class EmbeddedArt : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so no test looks for
        // images in an unfilled table.
        ASSERT_TRUE(vx::test::useBuiltInTable());
    }
    void TearDown() override { EmbeddedResources::clear(); }

    // Looks the image up by class path and decodes it; a null result means that the table has no
    // such entry.
    static std::shared_ptr<platform::BitmapData> bitmap(const std::string& classPath) {
        auto bytes =
            EmbeddedResources::find(platform::embeddedResourceName(EmbeddedResources::kBitmapPrefix, classPath));
        if (!bytes) return nullptr;
        return platform::decodePng(bytes->data(), bytes->size());
    }
};

// Opaque pixels of each 32 x 32 frame; every pixel must be clear white or opaque white.
std::array<int, 17> opaqueCounts(const platform::BitmapData& tiles) {
    // One row of 17 frames, each 32 pixels wide, makes the 544 columns walked below.
    std::array<int, 17> counts{};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 544; ++x) {
            const uint32_t p = tiles.getPixel32(x, y);
            // A clear pixel may have any colour bits, as only its alpha is tested; an opaque one
            // must be exactly white. Partly clear pixels would make the count ambiguous.
            EXPECT_TRUE(p == 0xFFFFFFFF || (p >> 24) == 0) << x << "," << y;
            // Column 40 belongs to frame 1, since 40 / 32 is 1.
            if (p >> 24) ++counts[size_t(x / 32)];
        }
    return counts;
}

}  // namespace

TEST_F(EmbeddedArt, TransitionTilesGrowByTheStatedCounts) {
    // The tables run from an empty frame to a full one: 1024 is 32 * 32.
    const std::array<int, 17> diamond{0, 4, 24, 60, 112, 180, 264, 364, 480, 604, 712, 804, 880, 940, 984, 1012, 1024};
    const std::array<int, 17> circle{0, 4, 24, 68, 148, 256, 376, 534, 724, 812, 880, 932, 964, 1000, 1012, 1020, 1024};
    std::array<int, 17> square{};
    // Frame k holds a square of side 2k, so frame 3 has 36 opaque pixels and frame 16 all 1024.
    for (int k = 0; k <= 16; ++k) square[size_t(k)] = 4 * k * k;
    // A symmetric disc cannot hit 534 (not a multiple of 4): circles may miss by 2 pixels.
    const std::tuple<const char*, std::array<int, 17>, int> cases[] = {
        {"vx.addons.transition.GraphicTransTileDiamond", diamond, 0},
        {"vx.addons.transition.GraphicTransTileCircle", circle, 2},
        {"vx.addons.transition.GraphicTransTileSquare", square, 0},
    };
    for (const auto& [name, expected, slack] : cases) {
        SCOPED_TRACE(name);
        auto tiles = bitmap(name);
        ASSERT_TRUE(tiles);
        const auto counts = opaqueCounts(*tiles);
        for (size_t k = 0; k < counts.size(); ++k) EXPECT_NEAR(counts[k], expected[k], slack) << "frame " << k;
    }
}

TEST_F(EmbeddedArt, DiagonalGradientFallsFromWhiteToBlackAlongXPlusY) {
    auto gradient = bitmap("vx.addons.transition._TransitionFade.GraphicDiagonalGradient");
    ASSERT_TRUE(gradient);
    // Each pair is a sum x + y and the grey level expected there. The samples sit on the flat
    // white part, on the slope and on the flat black part.
    const std::pair<int, int> samples[] = {{0, 255}, {84, 255}, {88, 250}, {120, 154}, {168, 3}, {170, 0}, {254, 0}};
    for (const auto& [sum, level] : samples) {
        // Picks one pixel on the diagonal while keeping x at 127 or less: a sum of 168 gives x 127
        // and y 41.
        const int x = std::min(sum, 127), y = sum - x;
        const uint32_t p = gradient->getPixel32(x, y);
        // The multiplication repeats the level in red, green and blue: 250 is 0xFA and gives
        // 0xFFFAFAFA.
        EXPECT_EQ(p, 0xFF000000u | uint32_t(level) * 0x010101u) << "x + y = " << sum;
    }
}

TEST_F(EmbeddedArt, VirtualPadFramesFitItsImage) {
    auto pad = bitmap("vx.system.GraphicVirtualInput");
    ASSERT_TRUE(pad);
    auto text = EmbeddedResources::find(
        platform::embeddedResourceName(EmbeddedResources::kFilePrefix, "vx.system.VirtualInputData"));
    ASSERT_TRUE(text);
    const std::string lines(text->begin(), text->end());
    std::string error;
    auto names = assetcheck::packerFrameNames(lines, &error);
    ASSERT_TRUE(names) << error;
    // The stick first, then the buttons: frame indices follow this order.
    const std::vector<std::string> order = {"base", "thumb", "a",  "b", "c", "down",
                                            "left", "right", "up", "x", "y"};
    EXPECT_EQ(*names, order);
    // The parser drops the "\r" of each line, so only this comparison of raw text notices changed
    // line ends. The two lines are 21 and 23 bytes long, 44 together.
    EXPECT_EQ(lines.substr(0, 44), "base = 266 46 84 84\r\nthumb = 266 131 52 52\r\n");
    // The total length also catches an added or lost byte in the lines not compared above.
    EXPECT_EQ(lines.size(), 217u);
    // The stick's base and thumb are dark grey discs, centred in their frames.
    for (const auto& [x, y] : {std::pair{266 + 42, 46 + 42}, std::pair{266 + 26, 131 + 26}}) {
        // The sampled points are the frame's corner plus half its size: the base at 266, 46 with
        // size 84 is read at 308, 88.
        const uint32_t p = pad->getPixel32(x, y);
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        EXPECT_GT(p >> 24, 0xC0u) << x << "," << y;
        EXPECT_TRUE(r == g && g == b && r >= 0x20 && r <= 0x60) << std::hex << p << " at " << std::dec << x << "," << y;
    }
}

TEST_F(EmbeddedArt, TypewriterClickIsOneShortMonoClip) {
    auto ogg = EmbeddedResources::find(
        platform::embeddedResourceName(EmbeddedResources::kSoundPrefix, "vx.addons.text.TypeSound"));
    ASSERT_TRUE(ogg);
    auto pcm = platform::decodeOgg(ogg->data(), ogg->size(), "TypeSound");
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.rate, 44100);
    // At 44100 frames a second this is about 51 ms.
    EXPECT_EQ(pcm.frames(), 2251);
}
