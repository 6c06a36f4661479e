#pragma once
#include <string>
#include <vector>

namespace assetgen {

// How one song sounds and plays: everything its charts and audio are made from.
struct SongInfo {
    std::string song;                  // the chart's "song" field; lower-cased, it names the audio folder
    std::vector<std::string> folders;  // chart folders under data/ (story menu name first)
    double bpm = 120;
    double seconds = 44;               // rough length of the sung part
    int key = 57;                      // MIDI note of the tonic
    bool minor = false;
    double speed = 1.5;
    std::string player1 = "bf";
    std::string player2 = "dad";
    std::string gfVersion = "gf";
    std::string stage = "stage";
    std::string noteStyle = "normal";
    int opponentOctave = 0;            // the opponent's vocal register against the player's
    bool chiptune = false;             // square-wave timbres for pixel songs
    unsigned seed = 1;
};

// Every song of every week, in week order (tutorial first).
const std::vector<SongInfo>& songCatalog();

}  // namespace assetgen
