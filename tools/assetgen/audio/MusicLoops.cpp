/*
 * Describes each music cue as data and renders it to a mono track. renderMusic walks the bars,
 * layering the drums, bass and arpeggio from the band code with a random lead line, then either
 * folds the tail back for a loop or adds a ringing last bar. One rng seeded from the cue serves
 * the whole tune, so a cue renders the same each time, but adding or removing a draw changes what
 * follows it.
 */
#include "tools/assetgen/audio/MusicLoops.h"

#include "tools/assetgen/audio/Band.h"

namespace assetgen {

namespace {

// Takes a copy and keeps its seed, key and tempo, so the pixel version has the same tune with
// square waves.
MusicCue chip(MusicCue p) {
    p.chiptune = true;
    p.name += "-pixel";
    return p;
}

std::vector<MusicCue> build() {
    const MusicCue gameOver{.name = "gameOver", .bpm = 100, .bars = 4, .key = 57, .minor = true, .drums = 1, .seed = 12};
    const MusicCue gameOverEnd{.name = "gameOverEnd", .bpm = 100, .bars = 2, .key = 60, .sting = true, .seed = 13};
    return {
        // The title screen counts its beats at 102 BPM.
        {.name = "freakyMenu", .bpm = 102, .bars = 8, .key = 60, .seed = 10},
        {.name = "breakfast", .bpm = 90, .bars = 8, .key = 65, .drums = 1, .seed = 11},
        gameOver,
        gameOverEnd,
        chip(gameOver),
        chip(gameOverEnd),
        {.name = "Lunchbox", .bpm = 100, .bars = 8, .key = 64, .chiptune = true, .drums = 1, .seed = 14},
        {.name = "LunchboxScary", .bpm = 70, .bars = 4, .key = 57, .minor = true, .chiptune = true, .drums = 0, .seed = 15},
        {.name = "coolio", .bpm = 110, .bars = 8, .key = 62, .seed = 16},
        {.name = "scario", .bpm = 80, .bars = 4, .key = 52, .minor = true, .drums = 0, .seed = 17},
    };
}

// A lead line over the bar's chord: eighth notes on chord tones with rests and passing steps.
void lead(synth::Track& track, double start, double step, int root, const std::vector<int>& chord,
          synth::Wave wave, synth::Rng& rng) {
    // Places the lead in 72 to 83, an octave above the arpeggio's base.
    const int base = root % 12 + 72;
    for (int e = 0; e < 8; ++e) {
        // The first eighth note always sounds, so no bar opens with a rest in the lead.
        if (e > 0 && rng.uniform() < 0.3) continue;
        const int tone = chord[rng.below(3)] + (rng.uniform() < 0.2 ? 2 : 0);
        // Notes start two steps apart, so 3.5 steps overlaps the next slot while 1.6 leaves a
        // small gap.
        const double length = (rng.uniform() < 0.3 ? 3.5 : 1.6) * step;
        synth::Tone t;
        t.hz = synth::midiHz(base + tone);
        t.wave = wave;
        t.env = {0.01, 0.2, 0.5, 0.08};
        t.gain = 0.11f;
        t.vibrato = 0.15;
        t.lowpass = 3500;
        synth::addTone(track, start + 2 * e * step, length, t);
    }
}

}  // namespace

// Built once on the first call; the reference stays valid for the rest of the run, so worker
// threads can read it.
const std::vector<MusicCue>& musicCues() {
    static const std::vector<MusicCue> cues = build();
    return cues;
}

synth::Track renderMusic(const MusicCue& p) {
    // A step is a sixteenth note, a quarter of 60/bpm seconds. At 100 BPM it is 0.15 s, a bar is
    // 2.4 s, and a four-bar loop is 9.6 s.
    const double step = 15.0 / p.bpm;
    const double loop = p.bars * 16 * step;
    // A sting gets one extra bar of room for its final chord; a loop starts at its exact length.
    synth::Track track = synth::silence(loop + (p.sting ? 16 * step : 0));
    synth::Rng rng(p.seed);
    const synth::Wave bassWave = p.chiptune ? synth::Wave::Square : synth::Wave::Saw;
    const synth::Wave toneWave = p.chiptune ? synth::Wave::Square : synth::Wave::Triangle;
    for (int bar = 0; bar < p.bars; ++bar) {
        const double at = bar * 16 * step;
        const int root = band::chordRoot(p.key, p.minor, bar);
        const auto chord = band::chordOf(p.minor, bar);
        if (p.drums > 0) band::drums(track, at, step, p.drums > 1, rng);
        band::bass(track, at, step, root, bassWave, p.drums > 0 ? 0.22f : 0.12f);
        band::arpeggio(track, at, step, root, chord, toneWave);
        lead(track, at, step, root, chord, toneWave, rng);
    }
    if (p.sting) band::ending(track, loop, step, p.key, band::chordOf(p.minor, 0), toneWave, rng);
    // Loops wrap their tails around to the start so the repeat is seamless.
    if (!p.sting) {
        const std::size_t length = synth::sampleAt(loop);
        for (std::size_t i = length; i < track.size(); ++i) track[i - length] += track[i];
        track.resize(length);
    }
    // Shaping and levelling come after the fold, so they also cover the samples where the tail was
    // added to the start.
    synth::saturate(track, 1.2f);
    synth::normalize(track, 0.8f);
    return track;
}

}  // namespace assetgen
