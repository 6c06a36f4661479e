// Leaving the game while a song's files decode ahead: at the accept, the decodes just started,
// and at the switch, the music still decoding. Each run ends cleanly with a frame log line per
// frame (frame, screen, wall and processor milliseconds).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VexoRun.h"

namespace {

namespace fs = std::filesystem;

TEST(SongLoadingRun, TheGameEndsCleanlyWhileASongsFilesDecodeAndLogsEveryFrame) {
    // Free play's accept of Bopeebo comes at frame 1320 of the script; the song screen at 1406.
    for (const int frames : {1321, 1407}) {
        SCOPED_TRACE(frames);
        const fs::path dir = freshTestFolder("vexo-song-loading");
        const fs::path log = dir / "frames.log";
        const VexoRun run = runVexo({"--headless", "--save-dir", (dir / "save").string(), "--frames",
                                     std::to_string(frames), "--frame-log", log.string(), "--keys",
                                     std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/freeplay_hard.txt"});
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(log);
        std::string line, last;
        int count = 0;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            int frame = 0;
            std::string screen;
            double wall = -1, cpu = -1;
            ASSERT_TRUE(fields >> frame >> screen >> wall >> cpu) << line;
            EXPECT_EQ(frame, ++count);
            EXPECT_GE(wall, 0);
            EXPECT_GE(cpu, 0);
            last = screen;
        }
        EXPECT_EQ(count, frames);
        EXPECT_EQ(last, frames == 1321 ? "FreeplayState" : "PlayState");
        fs::remove_all(dir);
    }
}

}  // namespace
