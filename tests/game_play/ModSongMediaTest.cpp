/*
 * Plays a song whose two music files a mod overlay has replaced with unusable ones, and checks
 * that it still runs to its end and that both files are named on the error output. SetUp moves the
 * assets to a tree under the scratch folder, packFile reads the pack's own bytes, and putMod
 * writes the altered copy into that tree and turns the overlay on. The overlay has to be in place
 * before the song starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/game_play/PlayFixture.h"
#include "tests/support/ModTree.h"
#include "tests/support/OggForge.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A pack song whose music a mod replaces with a file whose last page claims days of sound.
class ModSongMediaTest : public PlayTest {
protected:
    void SetUp() override {
        // The base SetUp sets the asset folder to VEXO_ASSET_TREE, so it must run first or it
        // would undo the folder chosen below.
        PlayTest::SetUp();
        vx::test::linkAssetTree(VEXO_ASSET_TREE, scratch.root / "tree");
        platform::Assets::setBaseFolder(scratch.root / "tree");
    }
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // overlay is set.
    void putMod(const std::string& file, const std::string& bytes) {
        const fs::path path = scratch.root / "tree" / "mods" / "m" / file;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        platform::Assets::setModOverlay("mods", {"m"});
    }
    static std::string packFile(const std::string& file) {
        std::ifstream in(fs::path(VEXO_ASSET_TREE) / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// The last granule is set to 2^40 samples, about 288 days at 44,100 samples a second.
TEST_F(ModSongMediaTest, ASongWhoseMusicIsRefusedPlaysOnInSilenceNamingTheModsFile) {
    for (const char* part : {"Inst", "Voices"})
        putMod(std::string("songs/bopeebo/") + part + ".ogg",
               vx::test::withLastGranule(packFile(std::string("assets/songs/bopeebo/") + part + ".ogg"),
                                         std::uint64_t(1) << 40));
    ::testing::internal::CaptureStderr();
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf("Bopeebo", 2), settings);
    const bool playing = runToSongTime(8000);
    // The capture ends here, so only messages from the start up to eight seconds into the song are
    // searched below.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(playing) << "the song goes on; at " << current() << " " << Conductor::songPosition;
    // It ends on the clock once its sections and notes are over, as it would with its music.
    double last = Conductor::mappedLength;
    // A hold counts to its tail: a note at 9000 with a sustain of 400 moves the end to 9400.
    for (const auto& note : screen->unspawnNotes) last = std::max(last, note->strumTime + note->sustainLength);
    ASSERT_GT(last, 8000);
    // The song must still be running 100 ms before that end, then has 120 frames, about two
    // seconds, to leave the screen.
    EXPECT_TRUE(runToSongTime(last - 100));
    EXPECT_TRUE(runUntil([&] { return current() != "PlayState"; }, 120)) << "ended at " << Conductor::songPosition;
    for (const char* file : {"\"mods/m/songs/bopeebo/Inst.ogg\" is not a usable sound",
                             "\"mods/m/songs/bopeebo/Voices.ogg\" is not a usable sound"})
        EXPECT_NE(said.find(file), std::string::npos) << file << "\n" << said;
}

}  // namespace
}  // namespace game::test
