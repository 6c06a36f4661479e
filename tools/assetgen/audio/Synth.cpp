/*
 * Generates sound as mono float samples and shapes finished tracks. The writers share render,
 * which turns seconds into sample indices, grows the track and calls back per sample; they add to
 * what is there, so layers can overlap. Pitched sounds advance a phase in cycles, read a waveform
 * and apply an envelope, while noisy ones draw from the caller's Rng, so the order of those calls
 * affects the samples. Nothing is limited while adding: normalize and saturate rework the whole
 * track in place and belong after the layers.
 */
#include "tools/assetgen/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kTableSize = 4096;

// Holds one entry more than a cycle needs, so that interpolation in the last step can read its
// right-hand neighbour. Built once, on first use.
const std::array<float, kTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

float fastSine(double phase) {
    const double p = (phase - std::floor(phase)) * kTableSize;
    const int i = static_cast<int>(p);
    const float f = static_cast<float>(p - i);
    const auto& t = sineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

// RBJ band-pass with 0 dB peak gain.
class BandPass {
public:
    // Sets only the coefficients and keeps the sample history, so addNoise can retune in the
    // middle of a burst. The centre is capped at 0.45 of the sample rate to stay below half of it.
    void tune(double hz, double q) {
        const double w = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const double y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// 2^(semitones/12) for the small bends of vibrato and scoops (|semitones| <= 2).
double bend(double semitones) {
    // The series up to the cubic term, cheaper than pow for each sample. For 2 semitones it gives
    // 1.122454 against the exact 1.122462; the error grows quickly beyond that.
    const double x = semitones * (std::numbers::ln2 / 12);
    return 1 + x * (1 + x * (0.5 + x / 6));
}

// The release fades from the level reached at `length`, not from the sustain level, so a note cut
// short in its attack or decay doesn't jump. Zero attack, decay or release skips its division.
double envelopeAt(const Envelope& e, double t, double length) {
    auto held = [&](double u) {
        if (u < e.attack) return u / e.attack;
        const double d = u - e.attack;
        return d < e.decay ? 1 - (1 - e.sustain) * d / e.decay : e.sustain;
    };
    if (t < length) return held(t);
    const double r = t - length;
    return r >= e.release ? 0.0 : held(length) * (1 - r / e.release);
}

// Calls `write(i, t)` for every sample index i from `start` over `seconds`, growing the track.
template <typename Write>
void render(Track& track, double start, double seconds, Write write) {
    // A negative start is moved to zero, which shifts the sound instead of cutting off its
    // beginning.
    const std::size_t first = sampleAt(std::max(0.0, start));
    const std::size_t count = sampleAt(seconds);
    if (track.size() < first + count) track.resize(first + count, 0.0f);
    for (std::size_t n = 0; n < count; ++n) write(first + n, static_cast<double>(n) / kRate);
}

}  // namespace

// Callers choose by position, so reordering the rows changes the sung syllables.
const Vowel kVowels[5] = {{730, 1090}, {530, 1840}, {300, 870}, {570, 840}, {390, 2000}};

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The top 53 bits fill a double's precision exactly. The largest result is 1 - 2^-53, which keeps
// below(n) under n.
double Rng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

float oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return fastSine(p);
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2 * p - 1);
    }
    return 0.0f;
}

Track silence(double seconds) { return Track(sampleAt(seconds), 0.0f); }

// Rounds to the nearest sample: 0.012 s is 529.2, so 529. The result is unsigned, so times must
// not be negative.
std::size_t sampleAt(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

void addTone(Track& track, double start, double length, const Tone& tone) {
    double phase = 0;
    float low = 0;
    // With the filter open the factor is 1 and `low` equals the oscillator. A 700 Hz cut-off gives
    // about 0.095, so each sample closes a tenth of the gap.
    const float a = tone.lowpass > 0 ? static_cast<float>(1 - std::exp(-kTwoPi * tone.lowpass / kRate)) : 1.0f;
    render(track, start, length + tone.env.release, [&](std::size_t i, double t) {
        double hz = tone.hz;
        if (tone.glide > 0 && t < tone.glide) hz = tone.glideFrom + (tone.hz - tone.glideFrom) * (t / tone.glide);
        if (tone.vibrato > 0) hz *= bend(tone.vibrato * fastSine(5.5 * t));
        // Summing steps keeps the wave continuous while the pitch moves; computing hz * t would
        // make the phase jump.
        phase += hz / kRate;
        low += a * (oscillator(tone.wave, phase) - low);
        track[i] += tone.gain * static_cast<float>(envelopeAt(tone.env, t, length)) * low;
    });
}

void addVoice(Track& track, double start, double length, double hz, const Vowel& vowel, float gain, Wave source) {
    BandPass f1, f2;
    f1.tune(vowel.f1, 6);
    f2.tune(vowel.f2, 9);
    const Envelope env{0.02, 0.08, 0.85, 0.07};
    double phase = 0;
    render(track, start, length + env.release, [&](std::size_t i, double t) {
        // Starts 0.8 semitones flat and reaches the pitch after 60 ms.
        const double scoop = t < 0.06 ? -0.8 * (1 - t / 0.06) : 0.0;
        // No vibrato for 0.2 s, then a rise to 0.35 semitones at 0.5 s, so short syllables stay
        // straight.
        const double depth = std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * 0.35;
        phase += hz * bend(scoop + depth * fastSine(5.5 * t)) / kRate;
        const float x = oscillator(source, phase);
        const float y = 2.2f * f1(x) + 1.3f * f2(x) + 0.08f * x;
        track[i] += gain * static_cast<float>(envelopeAt(env, t, length)) * y;
    });
}

void addKick(Track& track, double start, float gain) {
    double phase = 0;
    render(track, start, 0.35, [&](std::size_t i, double t) {
        // Falls from 155 Hz towards 45 Hz; after 0.1 s it is near 50 Hz.
        phase += (45 + 110 * std::exp(-t * 30)) / kRate;
        track[i] += gain * static_cast<float>(std::exp(-t * 9)) * fastSine(phase);
    });
}

void addSnare(Track& track, double start, float gain, Rng& rng) {
    float previous = 0;
    double phase = 0;
    render(track, start, 0.25, [&](std::size_t i, double t) {
        const float n = rng.noise();
        phase += 185.0 / kRate;
        const float body = 0.5f * static_cast<float>(std::exp(-t * 30)) * fastSine(phase);
        // Subtracting half the previous draw weakens the low end of the noise; addHat subtracts
        // all of it and sounds thinner.
        const float rattle = 0.6f * static_cast<float>(std::exp(-t * 20)) * (n - 0.5f * previous);
        previous = n;
        track[i] += gain * (body + rattle);
    });
}

void addHat(Track& track, double start, float gain, Rng& rng, double decay) {
    float previous = 0;
    render(track, start, decay * 6, [&](std::size_t i, double t) {
        const float n = rng.noise();
        track[i] += gain * static_cast<float>(std::exp(-t / decay)) * 0.5f * (n - previous);
        previous = n;
    });
}

void addNoise(Track& track, double start, double length, double hzFrom, double hzTo, float gain, Rng& rng,
              double attack) {
    BandPass band;
    band.tune(hzFrom, 1.2);
    render(track, start, length, [&](std::size_t i, double t) {
        // Retuning every 64 samples saves work. It follows the track index, so it can come up to
        // 63 samples into the burst, and the tune before the loop covers that gap. The sweep is
        // geometric: 400 to 3500 Hz passes 1183 Hz halfway, so both ends must be above zero.
        if ((i & 63) == 0) band.tune(hzFrom * std::pow(hzTo / hzFrom, t / length), 1.2);
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        const double fall = 1 - t / length;
        // The squared fall reaches zero at the end. If the attack is longer than a third of the
        // burst, the peak comes at that third: 0.3 s for a 0.9 s burst.
        track[i] += gain * static_cast<float>(rise * fall * fall) * 2.0f * band(rng.noise());
    });
}

void mix(Track& track, const Track& source, double start, float gain) {
    const std::size_t first = sampleAt(std::max(0.0, start));
    if (track.size() < first + source.size()) track.resize(first + source.size(), 0.0f);
    for (std::size_t n = 0; n < source.size(); ++n) track[first + n] += gain * source[n];
}

// Plain index loops: these run over whole songs, also in unoptimised builds.
void normalize(Track& track, float peak) {
    float* s = track.data();
    const std::size_t n = track.size();
    float loudest = 0;
    for (std::size_t i = 0; i < n; ++i) loudest = s[i] > loudest ? s[i] : -s[i] > loudest ? -s[i] : loudest;
    // Empty and silent tracks leave here, before the division.
    if (loudest <= 0) return;
    const float scale = peak / loudest;
    for (std::size_t i = 0; i < n; ++i) s[i] *= scale;
}

void saturate(Track& track, float drive) {
    float* s = track.data();
    const float norm = std::tanh(drive);
    // Dividing by tanh(drive) maps 1 to 1 while raising quieter samples: at drive 2, 0.5 becomes
    // about 0.79. Drive must not be zero.
    for (std::size_t i = 0, n = track.size(); i < n; ++i) s[i] = std::tanh(drive * s[i]) / norm;
}

}  // namespace assetgen::synth
