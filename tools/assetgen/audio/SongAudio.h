#pragma once
#include "tools/assetgen/audio/SongScore.h"
#include "tools/assetgen/audio/Synth.h"

namespace assetgen {

// Both tracks last exactly score.lengthSeconds(), so the song ends with its outro section.
// The instrumental: drums on the beat, a bass line and an arpeggio on the chords, and a
// quiet pluck doubling the melody.
synth::Track renderInstrumental(const SongScore& score);
// The vocals: a voice-like tone on every opponent and player note.
synth::Track renderVoices(const SongScore& score);

}  // namespace assetgen
