/*
 * Checks how asset sources turn into keys, bitmaps, sounds and frames, and which drawing commands
 * make up the logo. A graphic source is a variant that may hold a bitmap, a path, a bitmap class
 * or nothing, and the first tests walk through those kinds. The sound test works on a temporary
 * asset folder and resets the shared asset state before and after, since other tests use the same
 * state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <variant>

#include "engine/assets/VxAssets.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/graphics/Graphics.h"
#include "tests/support/TempFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

TEST(VxAssets, ResolveKeyPrefersTheGivenKeyThenTheSourceName) {
    auto bitmap = std::make_shared<platform::BitmapData>(2, 2);
    auto cls = std::make_shared<const VxBitmapClass>(VxBitmapClass{"vx.system.GraphicLogo", nullptr});
    struct Case {
        VxGraphicSource source;
        std::optional<std::string> key, expected;
    };
    // A given key wins over the source's own name. A bare bitmap and an empty source have no name,
    // so without a key the result is empty.
    const Case cases[] = {
        {bitmap, std::nullopt, std::nullopt},
        {bitmap, "mine", "mine"},
        {std::string("images/logo"), std::nullopt, "images/logo"},
        {cls, std::nullopt, "vx.system.GraphicLogo"},
        {cls, "k", "k"},
        {std::monostate{}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(VxAssets::resolveKey(c.source, c.key), c.expected);
}

TEST(VxAssets, ResolveBitmapDataByKindOfSource) {
    auto bitmap = std::make_shared<platform::BitmapData>(2, 2);
    int made = 0;
    auto cls =
        std::make_shared<const VxBitmapClass>(VxBitmapClass{"Made", [&] {
                                                                // Counts the calls, to show that resolving a class
                                                                // builds its bitmap exactly once.
                                                                ++made;
                                                                return std::make_shared<platform::BitmapData>(3, 1);
                                                            }});
    EXPECT_EQ(VxAssets::resolveBitmapData(bitmap), bitmap);
    auto fromClass = VxAssets::resolveBitmapData(cls);
    ASSERT_TRUE(fromClass);
    EXPECT_EQ(fromClass->width(), 3);
    EXPECT_EQ(made, 1);
    // A path that leads nowhere gives null instead of an error, just like the empty source.
    EXPECT_EQ(VxAssets::resolveBitmapData(std::string("no/such/image.png")), nullptr);
    EXPECT_EQ(VxAssets::resolveBitmapData(std::monostate{}), nullptr);
}

TEST(VxAssets, GetSoundAddsTheOggExtension) {
    const vx::test::TempFolder temp("vexo-engine-assets-sound");
    const fs::path& root = temp.path();
    fs::create_directories(root / "vx" / "sounds");
    // The file is stored as beep.ogg but requested without its extension. VEXO_FIXTURES names the
    // folder that holds the sample sound.
    fs::copy_file(fs::path(std::getenv("VEXO_FIXTURES")) / "assets" / "tone.ogg", root / "vx" / "sounds" / "beep.ogg",
                  fs::copy_options::overwrite_existing);
    platform::Assets::reset();
    platform::Assets::setBaseFolder(root);
    auto beep = VxAssets::getSound("vx/sounds/beep");
    EXPECT_NE(beep, nullptr);
    // The second request returns the same object, so the sound is loaded once and kept.
    EXPECT_EQ(VxAssets::getSound("vx/sounds/beep"), beep);
    EXPECT_EQ(VxAssets::getSound("vx/sounds/missing"), nullptr);
    // Drops the base folder, which is removed together with temp.
    platform::Assets::reset();
}

// Tests link no embedded resources: the missing pad image still gives a collection.
TEST(VxAssets, VirtualInputFramesWithoutTheEmbeddedImage) {
    auto frames = VxAssets::getVirtualInputFrames();
    ASSERT_NE(frames, nullptr);
    // The parent graphic must be there too, as the frames cannot be drawn without it.
    EXPECT_NE(frames->parent(), nullptr);
}

TEST(VxAssets, DrawLogoFillsFivePolygons) {
    platform::Graphics graph;
    VxAssets::drawLogo(graph);
    std::vector<uint32_t> fills;
    int lines = 0, moves = 0, ends = 0;
    for (const auto& cmd : graph.commands()) {
        if (auto* f = std::get_if<platform::gfx::BeginFill>(&cmd)) {
            fills.push_back(f->color);
            EXPECT_EQ(f->alpha, 1);
        }
        // Adding the bool counts the commands of that type.
        lines += std::holds_alternative<platform::gfx::LineTo>(cmd);
        moves += std::holds_alternative<platform::gfx::MoveTo>(cmd);
        ends += std::holds_alternative<platform::gfx::EndFill>(cmd);
    }
    // The order matters as well as the colors, since later polygons are painted over earlier ones.
    EXPECT_EQ(fills, (std::vector<uint32_t>{0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB}));
    EXPECT_EQ(moves, 5);
    EXPECT_EQ(ends, 5);
    // One polygon has 8 edges and the other four have 5 each, 28 lines in all.
    EXPECT_EQ(lines, 8 + 4 * 5);
    EXPECT_EQ(graph.getBounds(), platform::Rectangle(0, 0, 100, 100));
    // Command 0 is the first BeginFill, so command 1 moves to the first corner of the first
    // polygon.
    auto* diamondTop = std::get_if<platform::gfx::MoveTo>(&graph.commands()[1]);
    ASSERT_NE(diamondTop, nullptr);
    EXPECT_EQ(diamondTop->x, 50);
    EXPECT_EQ(diamondTop->y, 13);
}

}  // namespace
}  // namespace vx
