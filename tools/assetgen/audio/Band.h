#pragma once
#include <vector>

#include "tools/assetgen/audio/Synth.h"

namespace assetgen::band {

// One bar (sixteen steps of `step` seconds) of each part, starting at `start` seconds.
// `root` is a MIDI note; `chord` the triad in semitones above it.
void drums(synth::Track& track, double start, double step, bool full, synth::Rng& rng);
void bass(synth::Track& track, double start, double step, int root, synth::Wave wave, float gain = 0.22f);
void arpeggio(synth::Track& track, double start, double step, int root, const std::vector<int>& chord,
              synth::Wave wave, float gain = 0.07f);
// The last bar of a tune: one hit and a ringing chord.
void ending(synth::Track& track, double start, double step, int root, const std::vector<int>& chord,
            synth::Wave wave, synth::Rng& rng);

// Chord loops: I V vi IV in major, i VI III VII in minor.
int chordRoot(int key, bool minor, int bar);
std::vector<int> chordOf(bool minor, int bar);

}  // namespace assetgen::band
