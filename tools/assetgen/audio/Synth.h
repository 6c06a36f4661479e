#pragma once
#include <cstdint>
#include <vector>

namespace assetgen::synth {

constexpr int kRate = 44100;

// A mono track of float samples at kRate; writers add into it, growing it as needed.
using Track = std::vector<float>;

// splitmix64: the same sequence on every machine and build.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();                       // [0, 1)
    int below(int n) { return static_cast<int>(uniform() * n); }
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }

private:
    std::uint64_t state_;
};

enum class Wave { Sine, Triangle, Square, Saw };

double midiHz(double midi);
// One cycle of `wave` at `phase` cycles (any real value).
float oscillator(Wave wave, double phase);

struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;   // level held after the decay
    double release = 0.05;
};

struct Tone {
    double hz = 440;
    double glideFrom = 0;   // start pitch in Hz sliding to `hz` over `glide` seconds (0 = none)
    double glide = 0;
    double vibrato = 0;     // depth in semitones, 5.5 Hz
    Wave wave = Wave::Sine;
    Envelope env;
    float gain = 0.3f;
    float lowpass = 0;      // one-pole cut-off in Hz, 0 = open
};

// Vowels as two formant frequencies in Hz.
struct Vowel {
    double f1, f2;
};
extern const Vowel kVowels[5];

Track silence(double seconds);
std::size_t sampleAt(double seconds);

// Adds `tone` held for `length` seconds from `start` (its release follows).
void addTone(Track& track, double start, double length, const Tone& tone);
// A sung note: a buzzing source through two formant resonators, with a slight scoop
// into the pitch and vibrato that grows on held notes.
void addVoice(Track& track, double start, double length, double hz, const Vowel& vowel, float gain, Wave source);
void addKick(Track& track, double start, float gain);
void addSnare(Track& track, double start, float gain, Rng& rng);
void addHat(Track& track, double start, float gain, Rng& rng, double decay = 0.035);
// Filtered noise: `hzFrom` to `hzTo` is the band centre over the burst.
void addNoise(Track& track, double start, double length, double hzFrom, double hzTo, float gain, Rng& rng,
              double attack = 0.005);

// Mixes `source` into `track` at `start` seconds, scaled by `gain`.
void mix(Track& track, const Track& source, double start, float gain);
// Scales so the loudest sample is `peak`; a silent track stays silent.
void normalize(Track& track, float peak);
// Soft limiter for busy mixes.
void saturate(Track& track, float drive);

}  // namespace assetgen::synth
