#include "tools/assetgen/audio/MusicLoops.h"

#include "tools/assetgen/audio/Band.h"

namespace assetgen {

namespace {

MusicCue cue(std::string name, double bpm, int bars, int key, bool minor, int drums, unsigned seed) {
    MusicCue p;
    p.name = std::move(name);
    p.bpm = bpm;
    p.bars = bars;
    p.key = key;
    p.minor = minor;
    p.drums = drums;
    p.seed = seed;
    return p;
}

MusicCue chip(MusicCue p) {
    p.chiptune = true;
    p.name += "-pixel";
    return p;
}

MusicCue sting(MusicCue p) {
    p.sting = true;
    return p;
}

std::vector<MusicCue> build() {
    MusicCue lunchbox = cue("Lunchbox", 100, 8, 64, false, 1, 14);
    lunchbox.chiptune = true;
    MusicCue scary = cue("LunchboxScary", 70, 4, 57, true, 0, 15);
    scary.chiptune = true;
    const MusicCue gameOver = cue("gameOver", 100, 4, 57, true, 1, 12);
    const MusicCue gameOverEnd = sting(cue("gameOverEnd", 100, 2, 60, false, 2, 13));
    return {
        cue("freakyMenu", 102, 8, 60, false, 2, 10),  // the title screen counts its beats at 102 BPM
        cue("breakfast", 90, 8, 65, false, 1, 11),
        gameOver,
        gameOverEnd,
        chip(gameOver),
        chip(gameOverEnd),
        lunchbox,
        scary,
        cue("coolio", 110, 8, 62, false, 2, 16),
        cue("scario", 80, 4, 52, true, 0, 17),
    };
}

// A lead line over the bar's chord: eighth notes on chord tones with rests and passing steps.
void lead(synth::Track& track, double start, double step, int root, const std::vector<int>& chord,
          synth::Wave wave, synth::Rng& rng) {
    const int base = root % 12 + 72;
    for (int e = 0; e < 8; ++e) {
        if (e > 0 && rng.uniform() < 0.3) continue;
        const int tone = chord[rng.below(3)] + (rng.uniform() < 0.2 ? 2 : 0);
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

const std::vector<MusicCue>& musicCues() {
    static const std::vector<MusicCue> cues = build();
    return cues;
}

synth::Track renderMusic(const MusicCue& p) {
    const double step = 15.0 / p.bpm;
    const double loop = p.bars * 16 * step;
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
    synth::saturate(track, 1.2f);
    synth::normalize(track, 0.8f);
    return track;
}

}  // namespace assetgen
