#pragma once
#include <filesystem>
#include <string>

namespace game::test {

struct Played {
    // Empty when the game went on to the last frame with the song screen opened, and left it
    // for the menu if it told of a script failure; else what went wrong.
    std::string failure;
    long peakKB = 0;
    double cpuSeconds = 0;
    long long outputBytes = 0;
};

// A copy of the game in a folder of its own whose mod gives the song Bopeebo a script (and
// an image "mid" of the game's size for its sprites), played headless from the title through
// free play with botplay on. A script is held to the bounds the game states, over what the
// game takes with a script that does nothing (measured first): 512 MB more resident memory,
// its frame budget's processor time (1 s every 120 frames) more, and what the log's rate
// lets it write more (kTraceLinesPerSecond lines of kTraceLineBytes every second of the song).
class SongRun {
public:
    explicit SongRun(const std::filesystem::path& folder);

    // Plays `script` on a fresh save.
    Played play(const std::string& script) const;
    // The run of a script that does nothing.
    const Played& idle() const { return idle_; }

private:
    // `bounded`: held to the bounds over the idle run.
    Played playFor(const std::string& script, int frames, bool bounded) const;

    std::filesystem::path folder_;
    Played idle_;
};

}  // namespace game::test
