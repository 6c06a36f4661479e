#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/audio/Synth.h"

namespace assetgen {

struct SoundEffect {
    std::string path;    // under the pack root, e.g. "assets/sounds/scrollMenu.ogg"
    synth::Track track;
};

// Every sound effect the game plays, rendered.
std::vector<SoundEffect> renderSoundEffects();

}  // namespace assetgen
