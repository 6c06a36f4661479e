// The largest media files the limits allow, in their worst shapes, as an intro mod's files,
// played through the game binary headless: each run stays within a processor-time and a
// peak-memory budget, names every file it refuses, and the game goes on to its last frame.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "PlayerFileBounds.h"
#include "VexoRun.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/sound/OggDecoder.h"
#include "tests/platform_sound/OggFixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Pages = std::vector<Bytes>;

// A song of the game's own takes about 1.5 s and 210 MB here.
constexpr double kCpuSeconds = kSanitizedRun ? 300 : 20;
constexpr long kPeakKB = kPlayerFilesPeakKB;

constexpr std::uint64_t kMiB = 1u << 20;

// A capture pattern whose header claims the longest body, without a checksum that holds.
Bytes falsePageHeader() {
    Bytes header(27 + 255, 255);
    std::copy_n("OggS", 4, header.begin());
    header[4] = header[5] = 0;
    return header;
}

// `count` streams chained one after another, copies of one stream under serials of their own,
// each behind a false page header when `hidden`.
Bytes chained(const Pages& stream, int count, bool hidden) {
    Bytes out;
    for (int serial = 1; serial <= count; ++serial) {
        if (hidden) {
            const Bytes header = falsePageHeader();
            out.insert(out.end(), header.begin(), header.end());
        }
        for (Bytes page : stream) {
            for (int i = 0; i < 4; ++i) page[14 + i] = std::uint8_t(serial >> (8 * i));
            soundTest::resealPage(page);
            out.insert(out.end(), page.begin(), page.end());
        }
    }
    return out;
}

// A PNG of one colour written a row at a time: the game starts from this process, and its
// peak memory would count a whole image held here.
Bytes solidPng(png_uint_32 width, png_uint_32 height) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t length) {
            auto* bytes = static_cast<Bytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    Bytes row(std::size_t(width) * 3, 0x66);
    for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

class MediaFilesRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = freshTestFolder("vexo-media");
        const fs::path binary = VEXO_BINARY;
        fs::create_directories(game() / "mods/introMod");
        std::error_code linked;
        fs::create_hard_link(binary, game() / "vexo", linked);
        if (linked) fs::copy_file(binary, game() / "vexo");
        for (const char* part : {"assets", "manifest", "embedded.bin", "vx"})
            if (fs::exists(binary.parent_path() / part)) fs::create_symlink(binary.parent_path() / part, game() / part);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path game() const { return dir_ / "game"; }
    // Writes a file of the intro mod, then makes it `size` bytes long with a hole of zeros.
    void put(const std::string& file, const Bytes& bytes, std::uint64_t size = 0) const {
        const fs::path path = game() / "mods/introMod" / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (size > bytes.size()) fs::resize_file(path, size);
    }
    // Plays the keys from the title on a save with botplay on; the screens opened, in order.
    std::vector<std::string> play(const std::string& keys, int frames) {
        fs::remove_all(dir_ / "save");
        fs::create_directories(dir_ / "save/bramblecat42");
        std::ofstream(dir_ / "save/bramblecat42/tamble.sol") << R"({"vxsol":1,"data":{"botplay":true}})";
        const fs::path memory = dir_ / "memory.log";
        fs::remove(memory);
        run_ = runProgram((game() / "vexo").string(),
                          {"--headless", "--save-dir", (dir_ / "save").string(), "--keys",
                           std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/" + keys, "--frames",
                           std::to_string(frames), "--memory-log", memory.string()},
                          {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}, 900);
        std::vector<std::string> screens;
        std::ifstream in(memory);
        for (std::string frame, screen, rest; in >> frame >> screen && std::getline(in, rest);)
            screens.push_back(screen);
        return screens;
    }
    void expectWithinBudget(const std::vector<std::string>& screens, const std::vector<std::string>& told) const {
        const std::string tail =
            run_.output.substr(run_.output.size() - std::min<std::size_t>(run_.output.size(), 4000));
        EXPECT_EQ(run_.status, 0) << tail;
        EXPECT_LT(run_.cpuSeconds, kCpuSeconds) << "processor time";
        if (kPeakKB) {
            EXPECT_LT(run_.peakKB, kPeakKB) << "peak resident memory";
        }
        RecordProperty("cpu_s", std::to_string(run_.cpuSeconds));
        RecordProperty("peak_MB", std::to_string(run_.peakKB >> 10));
        EXPECT_NE(std::find(screens.begin(), screens.end(), "PlayState"), screens.end()) << "the song opened\n" << tail;
        for (const auto& said : told) EXPECT_NE(run_.output.find(said), std::string::npos) << said << "\n" << tail;
    }

    VexoRun run_;

private:
    fs::path dir_;
};

// Data followed by padding up to each limit, false page headers, and files one byte past
// their limit, in the menus and the song.
TEST_F(MediaFilesRun, FilesPaddedToTheirLimitsPlayOrAreRefusedNamed) {
    const Bytes png = platform::encodePng(platform::BitmapData(64, 64, true, 0xFF336699));
    put("images/menuBG.png", png, platform::kMaxPngFileBytes);
    put("images/menuDesat.png", png, platform::kMaxPngFileBytes + 1);
    const Bytes tone = soundTest::encodeTone(2, 44100, 2);
    put("music/freakyMenu.ogg", tone, platform::kMaxOggFileBytes);
    Bytes falsePages = tone;
    const Bytes header = falsePageHeader();
    while (falsePages.size() + 4 < platform::kMaxOggFileBytes)
        falsePages.insert(falsePages.end(), header.begin(), header.begin() + 4);
    put("songs/bopeebo/Inst.ogg", falsePages);
    put("songs/bopeebo/Voices.ogg", tone, platform::kMaxOggFileBytes + 1);
    // An atlas description of the most frames, padded to its limit.
    std::string atlas = "<TextureAtlas>";
    for (int i = 0; i < 65536; ++i)
        atlas += "<SubTexture name=\"gfDance" + std::to_string(i) + "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>";
    atlas += "</TextureAtlas>";
    put("images/gfDanceTitle.xml", Bytes(atlas.begin(), atlas.end()));
    fs::resize_file(game() / "mods/introMod/images/gfDanceTitle.xml", 16 * kMiB);

    const auto screens = play("freeplay_hard.txt", 3000);
    expectWithinBudget(
        screens, {"\"mods/introMod/songs/bopeebo/Inst.ogg\" is not a usable sound: Ogg data of too many false pages",
                  "mods/introMod/songs/bopeebo/Voices.ogg\": too large (67108865 bytes; the limit is 64 MiB)",
                  "mods/introMod/images/menuDesat.png\": too large (67108865 bytes; the limit is 64 MiB)"});
}

// Two sounds of the longest length at the highest rate (many chained streams) as one song's
// music and voices: what one screen holds decoded is bounded, and the second is refused.
// Menu music of many streams behind false page headers is refused by its count.
TEST_F(MediaFilesRun, TheLongestSoundsOfManyStreamsStayWithinWhatAScreenHolds) {
    const Pages link = soundTest::tonePages(2, 96000, 900.0 / 64, 1);
    const Bytes longest = chained(link, 64, false);
    put("songs/bopeebo/Inst.ogg", longest);
    put("songs/bopeebo/Voices.ogg", longest);
    put("music/freakyMenu.ogg", chained(soundTest::tonePages(2, 22050, 0.05, 1), 1000, true));

    const auto screens = play("freeplay_hard.txt", 3000);
    expectWithinBudget(
        screens, {"\"mods/introMod/songs/bopeebo/Voices.ogg\" is not a usable sound: Ogg Vorbis sound of",
                  "of what one screen may hold decoded are left",
                  "\"mods/introMod/music/freakyMenu.ogg\" is not a usable sound: Ogg file of 1000 chained streams"});
}

// The song's stage images at the largest size an image may have: what one screen holds
// decoded is bounded, and the image past it is refused, named once.
TEST_F(MediaFilesRun, TheLargestImagesStayWithinWhatAScreenHolds) {
    const Bytes largest = solidPng(16384, 4096);
    const Bytes half = solidPng(16384, 2048);
    put("shared/images/stageback.png", largest);
    put("shared/images/stagefront.png", half);
    put("shared/images/stagecurtains.png", half);

    const auto screens = play("freeplay_hard.txt", 3000);
    expectWithinBudget(screens, {"\"mods/introMod/shared/images/stagecurtains.png\" is not a usable image: decoded, it "
                                 "would take 128 MiB while"});
}

// The week's cutscene as the largest video its limit allows (the video followed by padding),
// then one byte past it, with a side track of many streams behind false page headers.
TEST_F(MediaFilesRun, ACutscenePaddedToItsLimitPlaysAndGoesOnToTheSong) {
    const fs::path video = fs::path(VEXO_BINARY).parent_path() / "assets/videos/QRVunitCutscene.webm";
    std::ifstream in(video, std::ios::binary);
    const Bytes webm{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(webm.empty());
    put("videos/QRVunitCutscene.ogg", chained(soundTest::tonePages(2, 22050, 0.05, 1), 1000, true));
    const std::string track =
        "\"mods/introMod/videos/QRVunitCutscene.ogg\" is not a usable sound: Ogg file of 1000 chained streams";
    const std::pair<std::uint64_t, std::string> sizes[] = {
        {256 * kMiB, "Video \"mods/introMod/videos/QRVunitCutscene.webm\": the video ends early: parse error"},
        {256 * kMiB + 1, "cannot play \"mods/introMod/videos/QRVunitCutscene.webm\": video "},
    };
    for (const auto& [size, said] : sizes) {
        SCOPED_TRACE(size);
        put("videos/QRVunitCutscene.webm", webm, size);
        const auto screens = play("story_week7_to_cutscene.txt", 17000);
        expectWithinBudget(screens, {track, said});
        const auto cutscene = std::find(screens.begin(), screens.end(), "VideoState");
        ASSERT_NE(cutscene, screens.end()) << "the cutscene opened";
        EXPECT_NE(std::find(cutscene, screens.end(), "PlayState"), screens.end()) << "and the song after it";
    }
}

}  // namespace
