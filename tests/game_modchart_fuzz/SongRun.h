#pragma once
#include <filesystem>
#include <string>

namespace game::test {

struct Played {
    // Empty when the game went on to the last frame with the song screen opened, and left it
    // for the menu if it told of a script failure; else what went wrong.
    std::string failure;
    long peakKB = 0;
};

// A copy of the game in a folder of its own whose mod gives the song Bopeebo a script (and
// an image "mid" of the game's size for its sprites), played headless from the title through
// free play with botplay on, under a time and a memory limit.
class SongRun {
public:
    explicit SongRun(const std::filesystem::path& folder);

    // Plays `script` on a fresh save.
    Played play(const std::string& script) const;

private:
    Played playFor(const std::string& script, int frames) const;

    std::filesystem::path folder_;
};

}  // namespace game::test
