/*
 * Holds the fixed table of songs to photograph and builds the picture's file name from a stage and
 * scroll direction.
 */
#include "tools/gallery/SongShots.h"

namespace gallery {

const std::vector<SongShot>& songShots() {
    // Built on the first call and kept until the program ends, so references to entries stay
    // valid.
    static const std::vector<SongShot> shots = {
        {"stage", "bopeebo", 1},         {"halloween", "spookeez", 2},
        {"philly", "pico", 3},           {"limo", "milf", 4},
        {"mall", "cocoa", 5},            {"mallEvil", "winter horrorland", 5},
        {"school", "senpai", 6},         {"schoolEvil", "thorns", 6},
        {"kent_hs", "civil diss", 7},    {"kent_hs2", "miranda wrongs", 7},
    };
    return shots;
}

std::string songShotFileName(const SongShot& shot, bool downscroll) {
    return "song-" + shot.stage + (downscroll ? "-downscroll.png" : "-upscroll.png");
}

}  // namespace gallery
