/*
 * Works out a four-bar chord loop and adds single bars of drums, bass, arpeggio or a closing hit
 * to the caller's track. chordRoot gives a bar's root note and chordOf the intervals above it;
 * callers pass both back into the part functions. Nothing is kept between calls except the state
 * of the caller's rng.
 */
#include "tools/assetgen/audio/Band.h"

namespace assetgen::band {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
// Zero-based scale degrees: 5 in the minor loop picks kMinor[5], a root 8 semitones above the key.
constexpr int kMajorProgression[4] = {0, 4, 5, 3};
constexpr int kMinorProgression[4] = {0, 5, 2, 6};

int degreeOf(bool minor, int bar) {
    // The second modulo keeps the index in 0..3 even for negative bars: bar -1 gives 3, bar 5
    // gives 1.
    const int index = ((bar % 4) + 4) % 4;
    return minor ? kMinorProgression[index] : kMajorProgression[index];
}

}  // namespace

int chordRoot(int key, bool minor, int bar) { return key + (minor ? kMinor : kMajor)[degreeOf(minor, bar)]; }

std::vector<int> chordOf(bool minor, int bar) {
    const int* scale = minor ? kMinor : kMajor;
    const int degree = degreeOf(minor, bar);
    std::vector<int> tones;
    for (int k = 0; k < 3; ++k) {
        const int d = degree + 2 * k;
        // Stacks every other scale tone, adding 12 when it runs past the seventh. Minor bar 1 has
        // degree 5, so d is 5, 7, 9 and the tones are 0, 12-8=4 and 15-8=7.
        tones.push_back(scale[d % 7] + 12 * (d / 7) - scale[degree]);
    }
    return tones;
}

void drums(synth::Track& track, double start, double step, bool full, synth::Rng& rng) {
    for (int beat = 0; beat < 4; ++beat) {
        const double t = start + beat * 4 * step;
        if (beat % 2 == 0) synth::addKick(track, t, 0.75f);
        else if (full) synth::addSnare(track, t, 0.5f, rng);
        synth::addHat(track, t + 2 * step, 0.3f, rng);
        if (full) synth::addHat(track, t, 0.18f, rng);
    }
    if (full) synth::addKick(track, start + 10 * step, 0.5f);
}

void bass(synth::Track& track, double start, double step, int root, synth::Wave wave, float gain) {
    constexpr int kSteps[] = {0, 3, 6, 8, 11, 14};
    // Folds any root into notes 36 to 47, so the bass stays low whatever the key: 57 becomes 45.
    // The root must not be negative.
    const int low = root % 12 + 36;
    for (int k : kSteps)
        synth::addTone(track, start + k * step, 1.6 * step,
                       {synth::midiHz(low + (k == 8 ? 12 : 0)), 0, 0, 0, wave, {0.005, 0.12, 0.6, 0.03}, gain, 600});
}

void arpeggio(synth::Track& track, double start, double step, int root, const std::vector<int>& chord,
              synth::Wave wave, float gain) {
    const int base = root % 12 + 60;
    for (int e = 0; e < 8; ++e) {
        // Plays chord tones 0, 1, 2, 1, then the same an octave up: a {0, 4, 7} chord gives 0, 4,
        // 7, 4, 12, 16, 19, 16.
        const int tone = chord[(e % 4 == 3) ? 1 : e % 3] + 12 * (e / 4 % 2);
        synth::addTone(track, start + 2 * e * step, 1.5 * step,
                       {synth::midiHz(base + tone), 0, 0, 0, wave, {0.004, 0.15, 0.3, 0.05}, gain, 3000});
    }
}

void ending(synth::Track& track, double start, double step, int root, const std::vector<int>& chord,
            synth::Wave wave, synth::Rng& rng) {
    synth::addKick(track, start, 0.8f);
    synth::addNoise(track, start, 16 * step, 9000, 5000, 0.2f, rng);
    const int base = root % 12 + 60;
    for (int tone : chord)
        synth::addTone(track, start, 8 * step,
                       {synth::midiHz(base + tone), 0, 0, 0, wave, {0.01, 0.4, 0.5, 6 * step}, 0.08f, 2500});
    synth::addTone(track, start, 8 * step,
                   {synth::midiHz(root % 12 + 36), 0, 0, 0, wave, {0.01, 0.3, 0.6, 6 * step}, 0.22f, 500});
}

}  // namespace assetgen::band
