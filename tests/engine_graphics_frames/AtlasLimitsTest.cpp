/*
 * Checks the ceilings on frames per collection, bytes per description file and tiles per sheet, at
 * the limit and one past it. A table of text formats, pairing a reader with a generator of tiny
 * frames, drives the same loops for the description readers. The three refusals reach the caller
 * differently: too many frames throw std::runtime_error, an oversized file gives an atlas without
 * its frames plus a message on stderr, and an oversized tile sheet gives null plus one trace line.
 * Cache resets between rounds keep one round's graphics and frames from answering for the next.
 */
#include <fstream>
#include <functional>
#include <stdexcept>

#include "FramesTest.h"
#include "engine/core/Trace.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"

using namespace vx;

namespace {

using Reader = std::function<VxAtlasFrames::Ptr(const VxGraphicAsset&, const std::optional<std::string>&)>;

// One frame description per format, numbered so that every frame has a name of its own.
struct Format {
    const char* name;
    // The second argument may be the description text itself or the path of a file holding it; the
    // tests below use both forms.
    Reader read;
    std::string head, tail;
    // Gets the zero-based index of the frame, which supplies its name and, for JSON, decides
    // whether a comma goes first.
    std::function<std::string(std::size_t)> frame;
};

// The order matters to callers: the image name test takes entry 0, the Sparrow format, by
// position.
std::vector<Format> formats() {
    return {
        {"sparrow", VxAtlasFrames::fromSparrow, "<TextureAtlas>", "</TextureAtlas>",
         [](std::size_t i) {
             // All frames share the same 1 by 1 region at the origin, so tens of thousands of them
             // fit a 4 by 4 image and only the names differ.
             return "<SubTexture name=\"f" + std::to_string(i) + "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
         }},
        {"packer text", VxAtlasFrames::fromSpriteSheetPacker, "", "",
         [](std::size_t i) { return "f" + std::to_string(i) + " = 0 0 1 1\n"; }},
        {"texture packer xml", VxAtlasFrames::fromTexturePackerXml, "<TextureAtlas>", "</TextureAtlas>",
         [](std::size_t i) { return "<sprite n=\"f" + std::to_string(i) + "\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/>"; }},
        {"texture packer json", VxAtlasFrames::fromTexturePackerJson, "{\"frames\":[", "]}",
         [](std::size_t i) {
             // The comma goes before every frame but the first: index 0 starts with "{" and index
             // 1 with ",{", so no trailing comma is left before the closing bracket.
             return std::string(i ? "," : "") + "{\"filename\":\"f" + std::to_string(i) +
                    "\",\"frame\":{\"x\":0,\"y\":0,\"w\":1,\"h\":1},"
                    "\"sourceSize\":{\"w\":1,\"h\":1},\"spriteSourceSize\":{\"x\":0,\"y\":0}}";
         }},
    };
}

// Two Sparrow frames give the opening tag, the elements f0 and f1, then the closing tag. For
// packer text head and tail are empty, so the result is just the frame lines.
std::string description(const Format& format, std::size_t frames) {
    std::string text = format.head;
    for (std::size_t i = 0; i < frames; ++i) text += format.frame(i);
    return text + format.tail;
}

}  // namespace

TEST_F(FramesTest, AtlasesPastTheFrameLimitAreRefusedNamingTheLimit) {
    const std::size_t limit = VxFramesCollection::kMaxFrames;
    for (const Format& format : formats()) {
        // The limit itself must still be accepted: 65536 frames load and 65537 are refused.
        for (std::size_t count : {limit, limit + 1}) {
            SCOPED_TRACE(std::string(format.name) + " of " + std::to_string(count) + " frames");
            cache().reset();
            auto image = platform::BitmapData::create(4, 4);
            const std::string text = description(format, count);
            std::string error;
            VxAtlasFrames::Ptr atlas;
            // The error stays empty when nothing is thrown, so past the limit a missing exception
            // fails the message check below as surely as a wrong one.
            try {
                atlas = format.read(image, text);
            } catch (const std::runtime_error& e) {
                error = e.what();
            }
            if (count <= limit) {
                // A fatal check, because the next line dereferences the atlas.
                ASSERT_TRUE(atlas);
                EXPECT_EQ(atlas->get_numFrames(), int(count));
                EXPECT_EQ(error, "");
            } else {
                EXPECT_NE(error.find("refused past the limit of 65536"), std::string::npos) << error;
            }
        }
    }
}

// The refusal names the image's file, a mod's own when the mod holds it.
TEST_F(FramesTest, TheFrameLimitRefusalNamesTheImageFile) {
    const auto png = platform::encodePng(*platform::BitmapData::create(4, 4));
    std::filesystem::create_directories(root_.path() / "mods/m/atlas");
    // The temporary stream closes at the end of this statement, so the whole PNG is on disk before
    // the reader opens it.
    std::ofstream(root_.path() / "mods/m/atlas/many.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    platform::Assets::setModOverlay("mods", {"m"});
    const Format format = formats()[0];
    std::string error;
    try {
        format.read(std::string("assets/atlas/many.png"), description(format, VxFramesCollection::kMaxFrames + 1));
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    // The request was for "assets/atlas/many.png"; the message must give the overlay's path, where
    // the image was really found.
    EXPECT_NE(error.find("the frames of \"mods/m/atlas/many.png\" are refused"), std::string::npos) << error;
}

TEST_F(FramesTest, AtlasDescriptionFilesPastTheSizeLimitReadAsNoFrames) {
    const std::uint64_t limit = VxAtlasFrames::kMaxDescriptionBytes;
    for (const Format& format : formats()) {
        if (std::string(format.name) == "texture packer json") continue;  // padding would break its syntax
        for (std::uint64_t size : {limit, limit + 1}) {
            SCOPED_TRACE(std::string(format.name) + " of " + std::to_string(size) + " bytes");
            cache().reset();
            std::string text = description(format, 3);
            // The spaces go right after the head and bring the text to exactly `size` bytes. The
            // subtraction is unsigned, so the three-frame text has to be shorter than `size`.
            // Packer text has an empty head, so its padding opens the file.
            text.insert(format.head.size(), std::string(size - text.size(), ' '));
            std::ofstream(root_.path() / "assets/atlas/big.txt", std::ios::binary) << text;
            // Capturing starts just before the read and ends just after it, so the text checked
            // below comes from this one call.
            testing::internal::CaptureStderr();
            auto atlas = format.read(platform::BitmapData::create(4, 4), std::string("assets/atlas/big.txt"));
            const std::string said = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(atlas);
            // f2 is the last of the three frames, so finding it shows that the file was read
            // through to its end.
            EXPECT_EQ(atlas->getByName("f2") != nullptr, size <= limit);
            // Compared in both directions: the message must appear for 16777217 bytes and must be
            // absent for 16777216, which is exactly 16 MiB.
            EXPECT_EQ(said.find("big.txt\": too large (16777217 bytes; the limit is 16 MiB)") != std::string::npos,
                      size > limit)
                << said;
        }
    }
}

TEST_F(FramesTest, TileSheetsPastTheFrameLimitAreRefusedBeforeAnyTileNamingTheImage) {
    // 257 x 256 one-pixel tiles is one sheet past the limit; 256 x 256 is the limit itself.
    std::vector<std::string> said;
    // Trace lines are recorded in order instead of going to the standard trace, so a round can
    // check both that a line came and that none did.
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { said.push_back(line); };
    for (int width : {256, 257}) {
        SCOPED_TRACE(width);
        // Both rounds use the same file path, which is also the cache key. Without the reset the
        // 257 pixel round could be given the 256 pixel graphic.
        cache().reset();
        said.clear();
        const auto png = platform::encodePng(platform::BitmapData(width, 256, true, 0xFF102030));
        std::ofstream(root_.path() / "assets/atlas/tiles.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        auto graphic = cache().add(std::string("assets/atlas/tiles.png"));
        ASSERT_TRUE(graphic);
        auto tiles = VxTileFrames::fromGraphic(graphic, VxPoint::get(1, 1));
        if (width == 256) {
            ASSERT_TRUE(tiles);
            EXPECT_EQ(tiles->get_numFrames(), 65536);
            EXPECT_TRUE(said.empty());
        } else {
            EXPECT_FALSE(tiles);
            // A refused sheet leaves nothing behind on the graphic, so a later lookup can't find a
            // half-built collection.
            EXPECT_TRUE(graphic->getFramesCollections(VxFrameCollectionType::TILES).empty());
            ASSERT_EQ(said.size(), 1u);
            // Rows come before columns in the message: an image 257 wide and 256 high reads as 256
            // x 257.
            EXPECT_EQ(said[0],
                      "The tile sheet of \"assets/atlas/tiles.png\" is refused: 256 x 257 tiles; the limit "
                      "is 65536 frames");
        }
    }
    vx::traceFunction() = vx::standardTrace;
}
