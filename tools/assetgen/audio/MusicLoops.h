#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/audio/Synth.h"

namespace assetgen {

struct MusicCue {
    std::string name;    // music/<name>.ogg
    double bpm = 100;
    int bars = 8;
    int key = 60;
    bool minor = false;
    bool chiptune = false;
    int drums = 2;       // 0 none, 1 light, 2 full
    bool sting = false;  // ends with a ringing chord instead of looping
    unsigned seed = 1;
};

// The menu, pause, game-over and dialogue music.
const std::vector<MusicCue>& musicCues();

// Exactly bars × 4 beats long (plus the ring of a sting), so a loop repeats in time.
synth::Track renderMusic(const MusicCue& cue);

}  // namespace assetgen
