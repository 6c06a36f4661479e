/*
 * Checks three kinds of refusal made when assets load: files longer than their kind allows, images
 * and sounds whose decoded size no longer fits the budget, and mod paths that are not regular
 * files. Each test lays out files in the fixture's temporary tree, sets the mod overlay once they
 * exist, and loads through Assets. A refusal has to show up twice with the same words, on stderr
 * and at the player notice listener, so the tests capture both around the load. They also check
 * the neighbouring good case, so that a load that fails for another reason does not pass as a
 * refusal.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AssetTree.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/files/Files.h"
#include "platform/runtime/DecodeBudget.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/sound/OggDecoder.h"
#include "platform/sound/Sound.h"
#include "platform/text/Font.h"

using platform::Assets;
using platform::DecodeBudget;

namespace {

// A file that cannot be opened gives an empty string here, not an error; it shows up later as a
// failed load in the test that needed the sound.
std::string toneOgg() {
    const char* dir = std::getenv("VEXO_FIXTURES");
    std::ifstream in(std::string(dir ? dir : VEXO_SOURCE_DIR "/tests/fixtures") + "/assets/tone.ogg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Decoded, the image takes 64 * 64 * 4 = 16384 bytes, the 16 KiB that the budget test looks for in
// the message.
std::string smallPng() {
    const auto png = platform::encodePng(platform::BitmapData(64, 64, true, 0xFF336699));
    return std::string(png.begin(), png.end());
}

// Collects what reaches the player's screen.
class Told {
public:
    // The listener captures this, so the object must stay where it was built until the destructor
    // puts the earlier listener back. lines is declared ahead of before_ and so exists before the
    // listener that appends to it is installed.
    Told() : before_(platform::setPlayerNoticeListener([this](const std::string& m) { lines += m + "\n"; })) {}
    ~Told() { platform::setPlayerNoticeListener(before_); }
    std::string lines;

private:
    platform::PlayerNoticeListener before_;
};

}  // namespace

// A valid file followed by padding up to past its kind's limit is refused before it is read
// (the padding is a hole: nothing is written), naming the file and the limit.
TEST_F(AssetTree, FilesPastTheirKindsLimitAreRefusedBeforeTheyAreRead) {
    std::filesystem::create_directories(root() / "assets/fonts");
    // The font comes from the system's DejaVu package; copy_file throws, failing the test, where
    // that is not installed.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", root() / "assets/fonts/big.ttf");
    struct Case {
        const char* file;
        std::string content;
        std::uint64_t limit;
        std::function<bool(const std::string& id)> loads;
    } cases[] = {
        {"mods/introMod/images/menuBG.png", smallPng(), platform::kMaxPngFileBytes,
         [](const std::string& id) { return Assets::getBitmapData(id) != nullptr; }},
        {"mods/introMod/music/freakyMenu.ogg", toneOgg(), platform::kMaxOggFileBytes,
         [](const std::string& id) { return Assets::getMusic(id) != nullptr; }},
        {"assets/fonts/big.ttf", "", Assets::kMaxFontFileBytes,
         [](const std::string& id) { return Assets::getFont(id) != nullptr; }},
        {"mods/introMod/data/notes.json", "{}", Assets::kMaxOtherFileBytes,
         [](const std::string& id) { return Assets::getText(id).has_value(); }},
    };
    // Empty content marks a file that is already in place: writing it would truncate the font
    // copied above.
    for (const Case& c : cases)
        if (!c.content.empty()) write(c.file, c.content);
    Assets::setModOverlay("mods", {"introMod"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string rel = c.file;
        // Turns a mod's path into the id it overrides: in "mods/introMod/images/menuBG.png" the
        // search from index 5 finds the slash after introMod, leaving "images/menuBG.png" and so
        // "assets/images/menuBG.png". The font has no mod copy and keeps its path as its id.
        const std::string id = rel.starts_with("mods/") ? "assets/" + rel.substr(rel.find('/', 5) + 1) : rel;
        EXPECT_TRUE(c.loads(id)) << "within the limit";
        // One byte over is the smallest size that must be refused. The start of the file is still
        // valid, so the size alone explains the failure.
        std::filesystem::resize_file(root() / rel, c.limit + 1);
        Told told;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.loads(id));
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string said = rel + "\": too large (" + std::to_string(c.limit + 1) + " bytes; the limit is " +
                                 platform::files::sizeText(c.limit) + ")";
        EXPECT_NE(log.find(said), std::string::npos) << log;
        EXPECT_NE(told.lines.find(said), std::string::npos) << told.lines;
    }
    // The fixture's teardown does not call this, so a test that loads a font drops the registered
    // fonts itself.
    platform::FontLibrary::reset();
}

// What the decoded images and sounds hold at once is counted while they live, and a decode
// past what is left is refused with a message naming the file, before it is decoded.
TEST_F(AssetTree, DecodesPastWhatAScreenMayHoldAreRefused) {
    write("mods/introMod/images/menuBG.png", smallPng());
    write("mods/introMod/music/freakyMenu.ogg", toneOgg());
    Assets::setModOverlay("mods", {"introMod"});
    // Later checks compare with this baseline, not with zero, so they hold whatever was charged
    // before the test.
    const std::uint64_t before = DecodeBudget::held();
    {
        auto image = Assets::getBitmapData("assets/images/menuBG.png");
        auto sound = Assets::getMusic("assets/music/freakyMenu.ogg");
        ASSERT_TRUE(image && sound);
        // The pixels are exactly 16384 bytes; 10000 is only a floor for the samples, so the total
        // must rise by at least 26384.
        EXPECT_GE(DecodeBudget::held(), before + 64 * 64 * 4 + 10000) << "the pixels and the samples";
    }
    EXPECT_EQ(DecodeBudget::held(), before) << "given back with the image and the sound";

    // Leaves 1000 bytes, too few for the 16384 of the image. The charge lasts as long as taken
    // does.
    auto taken = DecodeBudget::charge(DecodeBudget::left() - 1000);
    Told told;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Assets::getBitmapData("assets/images/menuBG.png"));
    EXPECT_FALSE(Assets::getMusic("assets/music/freakyMenu.ogg"));
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* said : {"\"mods/introMod/images/menuBG.png\" is not a usable image: decoded, it would take 16 KiB",
                             "of the 384 MiB a screen may hold decoded are left",
                             "\"mods/introMod/music/freakyMenu.ogg\" is not a usable sound: Ogg Vorbis sound of"}) {
        EXPECT_NE(log.find(said), std::string::npos) << said << "\n" << log;
        EXPECT_NE(told.lines.find(said), std::string::npos) << said << "\n" << told.lines;
    }
    // With the room given back the same image loads, so a refusal is not remembered against the
    // file.
    taken.reset();
    EXPECT_TRUE(Assets::getBitmapData("assets/images/menuBG.png"));
}

// A mod's file that is no regular file is passed over for the game's own, told once on the
// terminal and on screen, naming the file.
TEST_F(AssetTree, ModFilesThatAreNoFilesArePassedOverWithAMessage) {
    const std::string names[] = {"fifo", "folder", "loop", "zero", "random", "nothing"};
    for (const auto& name : names) write("assets/data/" + name + ".txt", "base");
    const auto mod = root() / "mods/introMod/data";
    std::filesystem::create_directories(mod / "folder.txt");
    // An assertion, since the case means nothing without the FIFO. Opening one to read normally
    // blocks until a writer comes, so a loader that did not look at the file's type first could
    // hang here.
    ASSERT_EQ(::mkfifo((mod / "fifo.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink(mod / "loop.txt", mod / "loop.txt");
    std::filesystem::create_symlink("/dev/zero", mod / "zero.txt");
    std::filesystem::create_symlink("/dev/urandom", mod / "random.txt");
    // gone.txt is never created, which makes this a dangling link, unlike loop.txt above, which
    // points at itself.
    std::filesystem::create_symlink(mod / "gone.txt", mod / "nothing.txt");
    Assets::setModOverlay("mods", {"introMod"});
    Told told;
    testing::internal::CaptureStderr();
    // The second pass must fall back to the game's file just as the first does, but without
    // telling it again; the find and rfind comparison below relies on both passes being in one
    // capture.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& name : names) EXPECT_EQ(Assets::getText("assets/data/" + name + ".txt"), "base") << name;
    const std::string log = testing::internal::GetCapturedStderr();
    const std::pair<const char*, const char*> said[] = {
        {"fifo", "Is a FIFO, not a regular file"},     {"folder", "Is a directory"},
        {"loop", "Too many levels of symbolic links"}, {"zero", "Is a device, not a regular file"},
        {"random", "Is a device, not a regular file"}, {"nothing", "Is a symbolic link to nothing"},
    };
    for (const auto& [name, why] : said) {
        const std::string line = "refused \"mods/introMod/data/" + std::string(name) + ".txt\": " + why +
                                 "; the game's own file is used instead";
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        EXPECT_EQ(log.find(line), log.rfind(line)) << "told once: " << line;
        EXPECT_NE(told.lines.find(line), std::string::npos) << line << "\n" << told.lines;
    }
}
