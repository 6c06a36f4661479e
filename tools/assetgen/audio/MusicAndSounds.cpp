// The music loops and the sound effects.
#include <cstdint>
#include <vector>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/audio/MusicLoops.h"
#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/ParallelJobs.h"
#include "tools/assetgen/audio/SoundEffects.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

// Cues are rendered and encoded in parallel, but the pack is filled afterwards on the calling
// thread, in cue order. runJobs waits for its jobs, so capturing cues by reference holds. Effects
// are encoded one by one at a higher quality than the music.
void generateMusicAndSounds(Pack& pack) {
    const auto& cues = musicCues();
    const auto music = runJobs<std::vector<std::uint8_t>>(
        cues.size(), [&](std::size_t i) { return encodeOgg(renderMusic(cues[i]), 1, synth::kRate, 0.0f); });
    for (std::size_t i = 0; i < cues.size(); ++i) pack.bytes("assets/music/" + cues[i].name + ".ogg", music[i]);
    for (const auto& sound : renderSoundEffects()) pack.bytes(sound.path, encodeOgg(sound.track, 1, synth::kRate, 0.2f));
}

}  // namespace assetgen
