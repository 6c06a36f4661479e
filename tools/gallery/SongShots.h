#pragma once
#include <string>
#include <vector>

namespace gallery {

// One screenshot of the song screen: a chart of the pack that plays on `stage`.
struct SongShot {
    std::string stage;
    std::string song;  // data folder and file name of the chart
    int week;          // the asset library the menus make current for it
};

// One song per stage, every stage once.
const std::vector<SongShot>& songShots();

// File name of a shot: "song-<stage>-<up|down>scroll.png".
std::string songShotFileName(const SongShot& shot, bool downscroll);

}  // namespace gallery
